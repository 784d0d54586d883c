list(APPEND VELMOR_APP_SOURCES
  ui/models/memo_list_model.h ui/models/memo_list_model.cpp
)
list(APPEND VELMOR_APP_QML
  ui/pages/HomePage.qml
  ui/pages/OnboardingPage.qml
)

# Capture sheet
list(APPEND VELMOR_APP_SOURCES
  ui/pages/capture_sheet.h ui/pages/capture_sheet.cpp
  ui/pages/capture_services.h
  ui/pages/capture_draft.h ui/pages/capture_draft.cpp
  ui/pages/capture_auto_paste.h ui/pages/capture_auto_paste.cpp
  ui/pages/capture_dictation.h ui/pages/capture_dictation.cpp
  ui/pages/capture_sheet_opener.h ui/pages/capture_sheet_opener.cpp
)
list(APPEND VELMOR_APP_QML
  ui/pages/CaptureSheet.qml
)

# Home screen, onboarding, paste guide and the pages the home screen leads to
list(APPEND VELMOR_APP_SOURCES
  ui/pages/home_controller.h ui/pages/home_controller.cpp
  ui/pages/onboarding_controller.h ui/pages/onboarding_controller.cpp
  ui/pages/paste_guide.h ui/pages/paste_guide.cpp
)
list(APPEND VELMOR_APP_QML
  ui/pages/HomeMemoItem.qml
  ui/pages/RecoveryBannerCard.qml
  ui/pages/PasteGuideSheet.qml
  ui/pages/NoteDetailPage.qml
  ui/pages/SearchPage.qml
  ui/pages/SettingsPage.qml
  ui/pages/InsightsPage.qml
  ui/pages/ShareComposerPage.qml
  ui/pages/BackupRestorePage.qml
  ui/pages/ImportExportPage.qml
  ui/pages/LocalSnapshotsPage.qml
)
# Onboarding pictures: qrc:/qt/qml/Velmor/ui/images/<name>.svg
file(GLOB VELMOR_UI_IMAGES RELATIVE ${CMAKE_CURRENT_LIST_DIR}/.. CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/images/*.svg)
list(APPEND VELMOR_APP_RESOURCES ${VELMOR_UI_IMAGES})
