list(APPEND VELMOR_APP_SOURCES
  config/app_global.h config/app_global.cpp
)
