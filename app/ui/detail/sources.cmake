# The detail screen: its controller (the build of the thread and related dots
# in note_detail_controller.cpp; the dot actions, the moves to and from the
# Trash and the annotation composer each in a file of their own), the list
# models of its dots and of its composer, the More sheet's rows, the page (with
# its list's header) and its More sheet.
list(APPEND VELMOR_APP_SOURCES
  ui/detail/note_detail_controller.h ui/detail/note_detail_controller.cpp
  ui/detail/note_detail_actions.cpp
  ui/detail/note_detail_trash.cpp
  ui/detail/note_detail_composer.cpp
  ui/detail/detail_composer_model.h ui/detail/detail_composer_model.cpp
  ui/detail/detail_memo_model.h ui/detail/detail_memo_model.cpp
  ui/detail/detail_list_rows.h ui/detail/detail_list_rows.cpp
  ui/detail/detail_more_sheet.h ui/detail/detail_more_sheet.cpp
)
list(APPEND VELMOR_APP_QML
  ui/detail/NoteDetailPage.qml
  ui/detail/DetailListHeader.qml
  ui/detail/DetailMemoCard.qml
  ui/detail/DetailMoreSheet.qml
)
