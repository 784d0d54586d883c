list(APPEND VELMOR_APP_SOURCES
  ui/models/memo_list_model.h ui/models/memo_list_model.cpp
)
list(APPEND VELMOR_APP_QML
  ui/pages/HomePage.qml
  ui/pages/OnboardingPage.qml
)
