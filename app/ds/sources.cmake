# The design system: palette, theme, text styles, motion, haptics, the icon
# set and the components every screen is built from.
list(APPEND VELMOR_APP_SOURCES
  ds/tokens.h ds/tokens.cpp
  ds/theme.h ds/theme.cpp
  ds/typography.h ds/typography.cpp
  ds/motion.h ds/motion.cpp
  ds/ds_haptics.h ds/ds_haptics.cpp
  ds/decoration.h ds/decoration.cpp
  ds/icons.h ds/icons.cpp
  ds/design_system.h ds/design_system.cpp
  ds/components/cta_style.h
  ds/components/ds_toast.h ds/components/ds_toast.cpp
  ds/components/ds_sheet.h ds/components/ds_sheet.cpp
)
list(APPEND VELMOR_APP_QML
  ds/Cascade.qml
  ds/DSText.qml
  ds/DSShadowBox.qml
  ds/components/SquishButton.qml
  ds/components/CTAButton.qml
  ds/components/CircleIconButton.qml
  ds/components/DSAppBar.qml
  ds/components/DSCard.qml
  ds/components/DSChip.qml
  ds/components/DSIconLabel.qml
  ds/components/DSSvg.qml
  ds/components/DSSwitch.qml
  ds/components/DSTextLink.qml
  ds/components/SectionHeader.qml
  ds/components/DSToastHost.qml
  ds/components/DSSheet.qml
  ds/components/DSSheetPopup.qml
)
# Icons: qrc:/qt/qml/Velmor/ds/svg/<name>.svg (DSIcons::names() lists them).
file(GLOB VELMOR_DS_ICONS RELATIVE ${CMAKE_CURRENT_LIST_DIR}/.. CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/svg/*.svg)
list(APPEND VELMOR_APP_RESOURCES ${VELMOR_DS_ICONS})
