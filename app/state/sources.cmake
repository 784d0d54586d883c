list(APPEND VELMOR_APP_SOURCES
  state/provider.h
  state/store_providers.h state/store_providers.cpp
  state/random_seed.h
)
list(APPEND VELMOR_APP_SOURCES
  state/settings_provider.h state/settings_provider.cpp
)
list(APPEND VELMOR_APP_SOURCES
  state/connect_provider.h state/connect_provider.cpp
  state/list_worker.h
  state/dot_index.h state/dot_index.cpp
  state/memo_variant.h state/memo_variant.cpp
)
list(APPEND VELMOR_APP_SOURCES
  state/insights_provider.h state/insights_provider.cpp
)
