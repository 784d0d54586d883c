# The past-dot carousel: its queue model and its view.
list(APPEND VELMOR_APP_SOURCES
  ui/carousel/past_idea_queue_model.h ui/carousel/past_idea_queue_model.cpp
)
list(APPEND VELMOR_APP_QML
  ui/carousel/PastIdeaCarousel.qml
)
