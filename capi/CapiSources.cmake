# The C functions' sources and the built-in voices' texts, for libyammle and for the WebAssembly
# build (web/), which compiles the same functions with another toolchain.
# The built-in voices go into the library as their files' texts; an edit to one reconfigures.
file(GLOB BUILT_IN_VOICE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../voices/*.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BUILT_IN_VOICE_FILES})
set(VOICE_ENTRIES "")
set(VOICE_NAMES "")
foreach(voice_file IN LISTS BUILT_IN_VOICE_FILES)
  get_filename_component(voice_name ${voice_file} NAME_WE)
  file(READ ${voice_file} voice_text)
  string(APPEND VOICE_ENTRIES "    {\"${voice_name}\", R\"voice(${voice_text})voice\"},\n")
  string(APPEND VOICE_NAMES "    \"${voice_name}\",\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuiltInVoiceTexts.cpp.in
  ${CMAKE_CURRENT_BINARY_DIR}/BuiltInVoiceTexts.cpp @ONLY)

set(YAMMLE_CAPI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BabbleApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectBits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoudnessApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoiceApi.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/BuiltInVoiceTexts.cpp
)
