# The insights engine is a library of its own (CMakeLists.txt here); the app links it.
list(APPEND VELMOR_APP_LIBS velmor_insights)
