# The capture sheet: its controller, the parts it composes (draft keeping,
# the keeping of its text, automatic paste, dictation), its opener and its view.
list(APPEND VELMOR_APP_SOURCES
  ui/capture/capture_sheet_controller.h ui/capture/capture_sheet_controller.cpp
  ui/capture/capture_editor_host.h
  ui/capture/capture_draft.h ui/capture/capture_draft.cpp
  ui/capture/capture_text_keeper.h
  ui/capture/capture_auto_paste.h ui/capture/capture_auto_paste.cpp
  ui/capture/capture_dictation.h ui/capture/capture_dictation.cpp
  ui/capture/capture_sheet_opener.h ui/capture/capture_sheet_opener.cpp
)
list(APPEND VELMOR_APP_QML
  ui/capture/CaptureSheet.qml
)
