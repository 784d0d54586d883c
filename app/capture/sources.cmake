list(APPEND VELMOR_APP_SOURCES
  capture/native_capture_action.h capture/native_capture_action.cpp
  capture/native_capture_bridge.h capture/native_capture_bridge.cpp
)
