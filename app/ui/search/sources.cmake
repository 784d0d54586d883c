# The search screen's controller (its page is listed in ui/sources.cmake).
list(APPEND VELMOR_APP_SOURCES
  ui/search/search_controller.h ui/search/search_controller.cpp
  ui/search/search_results_model.h ui/search/search_results_model.cpp
)
