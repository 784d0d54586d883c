# Shared views: the tag suggestion strip and the editor's tag controller, the
# screen popups, the composer and a dot's move to the Trash with its Undo
# toast.
list(APPEND VELMOR_APP_SOURCES
  ui/views/tag_highlighting_controller.h ui/views/tag_highlighting_controller.cpp
  ui/views/tag_suggestion_model.h ui/views/tag_suggestion_model.cpp
  ui/views/screen_popups.h ui/views/screen_popups.cpp
  ui/views/annotation_composer_controller.h ui/views/annotation_composer_controller.cpp
  ui/views/move_to_trash.h ui/views/move_to_trash.cpp
)
list(APPEND VELMOR_APP_QML
  ui/views/TagSuggestionBar.qml
  ui/views/TagSuggestionChip.qml
  ui/views/AnnotationComposer.qml
)

# Memo views: a dot's actions, the card, its rich text, the clamped text, the
# swipe row and a toggle kept in its place on the screen.
list(APPEND VELMOR_APP_SOURCES
  ui/views/memo_rich_text.h ui/views/memo_rich_text.cpp
  ui/views/memo_text_measure.h ui/views/memo_text_measure.cpp
  ui/views/memo_text_pieces.h ui/views/memo_text_pieces.cpp
  ui/views/memo_text_piece_layout.h ui/views/memo_text_piece_layout.cpp
  ui/views/memo_text_piece_map.h ui/views/memo_text_piece_map.cpp
  ui/views/memo_text_piece_model.h ui/views/memo_text_piece_model.cpp
  ui/views/scroll_anchor.h ui/views/scroll_anchor.cpp
  ui/views/swipe_action_controller.h ui/views/swipe_action_controller.cpp
  ui/views/dot_actions.h ui/views/dot_actions.cpp
  ui/views/memo_card.h ui/views/memo_card.cpp
)
list(APPEND VELMOR_APP_QML
  ui/views/MemoCard.qml
  ui/views/MemoRichText.qml
  ui/views/LinkUnderlines.qml
  ui/views/LinkCursor.qml
  ui/views/PiecewiseMemoText.qml
  ui/views/ExpandableMemoText.qml
  ui/views/SwipeActionCard.qml
  ui/views/RoundedCornerMask.qml
)
