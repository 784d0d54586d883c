# The search screen: its controller, its results model and its page.
list(APPEND VELMOR_APP_SOURCES
  ui/search/search_controller.h ui/search/search_controller.cpp
  ui/search/search_results_model.h ui/search/search_results_model.cpp
)
list(APPEND VELMOR_APP_QML
  ui/search/SearchPage.qml
)
