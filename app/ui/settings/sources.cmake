# The settings sheet and the Trash: their controllers and their pages.
list(APPEND VELMOR_APP_SOURCES
  ui/settings/settings_controller.h ui/settings/settings_controller.cpp
  ui/settings/trash_controller.h ui/settings/trash_controller.cpp
)
list(APPEND VELMOR_APP_QML
  ui/settings/SettingsPage.qml
  ui/settings/TrashPage.qml
)

# The web pages of the settings' About rows; a row without an address is not shown.
set(VELMOR_PROJECT_URL "" CACHE STRING "The project's web page (Rate velmor opens it unless VELMOR_RATE_URL is set)")
set(VELMOR_FEEDBACK_URL "" CACHE STRING "The page of the settings' Send Feedback row")
set(VELMOR_RATE_URL "" CACHE STRING "The page of the settings' Rate velmor row (default: VELMOR_PROJECT_URL)")
set(VELMOR_PRIVACY_URL "" CACHE STRING "The page of the settings' Privacy Policy row")
set(VELMOR_TERMS_URL "" CACHE STRING "The page of the settings' Terms of Use row")
set(_velmor_rate_url "${VELMOR_RATE_URL}")
if(_velmor_rate_url STREQUAL "")
  set(_velmor_rate_url "${VELMOR_PROJECT_URL}")
endif()
set_source_files_properties(ui/settings/settings_controller.cpp PROPERTIES COMPILE_DEFINITIONS
  "VELMOR_FEEDBACK_URL=\"${VELMOR_FEEDBACK_URL}\";VELMOR_RATE_URL=\"${_velmor_rate_url}\";VELMOR_PRIVACY_URL=\"${VELMOR_PRIVACY_URL}\";VELMOR_TERMS_URL=\"${VELMOR_TERMS_URL}\"")
