# The controller kit: what every controller uses, each written once (the
# guard of entry points, Qt text conversions, timers, the popup opener, the
# one-shot request, keyed provider families).
list(APPEND VELMOR_APP_SOURCES
  kit/guard.h kit/guard.cpp
  kit/qt_text.h
  kit/timer_service.h kit/timer_service.cpp
  kit/fake_timers.h
  kit/popup_opener.h kit/popup_opener.cpp
  kit/one_shot_request.h kit/one_shot_request.cpp
  kit/provider_family.h
)
