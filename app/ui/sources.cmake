# The screens the home screen leads to, one folder each (ui/<screen>/, with
# the screen's controller, its QML and its tests/ once it has them). The
# home screen, capture and onboarding have sources.cmake fragments of their own.
list(APPEND VELMOR_APP_QML
  ui/search/SearchPage.qml
  ui/settings/SettingsPage.qml
)
