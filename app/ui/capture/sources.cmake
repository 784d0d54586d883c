# The capture sheet: its controller and its view.
list(APPEND VELMOR_APP_SOURCES
  ui/capture/capture_sheet_controller.h ui/capture/capture_sheet_controller.cpp
)
list(APPEND VELMOR_APP_QML
  ui/capture/CaptureSheet.qml
)
