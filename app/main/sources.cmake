list(APPEND VELMOR_APP_SOURCES
  main/app_main.h main/app_main.cpp
  main/root_controller.h main/root_controller.cpp
)
list(APPEND VELMOR_APP_QML
  main/VelmorApp.qml
)
