# The past-dot carousel: its queue model and its view.
list(APPEND VELMOR_APP_SOURCES
  ui/carousel/past_idea_queue_model.h ui/carousel/past_idea_queue_model.cpp
  ui/carousel/carousel_pager.h ui/carousel/carousel_pager.cpp
)
list(APPEND VELMOR_APP_QML
  ui/carousel/PastIdeaCarousel.qml
)
