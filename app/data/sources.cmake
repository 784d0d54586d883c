list(APPEND VELMOR_APP_SOURCES
  data/app_data.h data/app_data.cpp
  data/first_frame.h data/first_frame.cpp
  data/store_worker.h
  data/data_unavailable_app.h data/data_unavailable_app.cpp
)
list(APPEND VELMOR_APP_QML
  data/DataUnavailableView.qml
)
