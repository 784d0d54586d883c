# The detail screen: its controller (thread, related dots, actions and the
# annotation composer), the list model of its dots, the More sheet's rows,
# the page and its More sheet.
list(APPEND VELMOR_APP_SOURCES
  ui/detail/note_detail_controller.h ui/detail/note_detail_controller.cpp
  ui/detail/detail_memo_model.h ui/detail/detail_memo_model.cpp
  ui/detail/detail_more_sheet.h ui/detail/detail_more_sheet.cpp
)
list(APPEND VELMOR_APP_QML
  ui/detail/NoteDetailPage.qml
  ui/detail/DetailMemoCard.qml
  ui/detail/DetailMoreSheet.qml
)
