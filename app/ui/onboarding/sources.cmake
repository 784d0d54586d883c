# Onboarding and the paste guide, with their pictures
# (qrc:/qt/qml/Velmor/Onboarding/images/<name>.svg).
list(APPEND VELMOR_APP_SOURCES
  ui/onboarding/onboarding_controller.h ui/onboarding/onboarding_controller.cpp
  ui/onboarding/paste_guide.h ui/onboarding/paste_guide.cpp
)
list(APPEND VELMOR_APP_QML
  ui/onboarding/OnboardingPage.qml
  ui/onboarding/PasteGuideSheet.qml
)
file(GLOB VELMOR_ONBOARDING_IMAGES RELATIVE ${CMAKE_CURRENT_LIST_DIR}/../.. CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/images/*.svg)
list(APPEND VELMOR_APP_RESOURCES ${VELMOR_ONBOARDING_IMAGES})
