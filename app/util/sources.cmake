# Preferences, formatting, locale resolution and the system settings link.
find_package(ICU 72 REQUIRED COMPONENTS uc i18n)
list(APPEND VELMOR_APP_SOURCES
  util/app_settings.h
  util/error_text.h util/error_text.cpp
  util/date_format.h util/date_format.cpp
  util/date_format_qml.h util/date_format_qml.cpp
  util/locale_resolution.h util/locale_resolution.cpp
  util/system_settings_link.h util/system_settings_link.cpp
)
list(APPEND VELMOR_APP_LIBS ICU::uc ICU::i18n)
if(TARGET velmor_connect)
  list(APPEND VELMOR_APP_LIBS velmor_connect)
endif()

# Links of the app's own schemes.
list(APPEND VELMOR_APP_SOURCES
  util/app_url.h util/app_url.cpp
)
