# The home screen: its controller, the dot list model, the past-dot carousel
# (queue model and view), the list row, the recovery banner, and the
# receiving of launch actions, links and kept shared texts.
list(APPEND VELMOR_APP_SOURCES
  ui/home/home_controller.h ui/home/home_controller.cpp
  ui/home/home_list_model.h ui/home/home_list_model.cpp
  ui/home/past_idea_queue_model.h ui/home/past_idea_queue_model.cpp
  ui/home/carousel_pager.h ui/home/carousel_pager.cpp
  ui/home/launch_actions.h ui/home/launch_actions.cpp
  ui/home/kept_share.h ui/home/kept_share.cpp
)
list(APPEND VELMOR_APP_QML
  ui/home/HomePage.qml
  ui/home/HomeListHeader.qml
  ui/home/HomeMemoItem.qml
  ui/home/RecoveryBannerCard.qml
  ui/home/PastIdeaCarousel.qml
)
