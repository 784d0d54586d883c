list(APPEND VELMOR_APP_SOURCES
  main/app_main.h main/app_main.cpp
  main/root_view.h main/root_view.cpp
)
list(APPEND VELMOR_APP_QML
  main/VelmorApp.qml
)
