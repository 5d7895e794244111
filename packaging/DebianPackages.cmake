# make package: Debian packages made by CPack's DEB generator, one per install component.
#   yammle          "programs": both programs, the voices, the desktop entry and its icon,
#                   the manual pages and the bash completion
#   libyammle<N>    "library": the shared library alone; N is the major number of its SONAME
#   libyammle-dev   "development": the header, the static library, yammle.pc, the CMake package
# Their version is the project's (project() above) with Debian revision 1; the library's own
# version, from its header, gives the SONAME and libyammle<N>. Each package gets a copyright
# file and a changelog, and its dependencies from dpkg-shlibdeps. They go to build/.../packages.
include(GNUInstallDirs)

string(REGEX MATCH "^[0-9]+" library_major "${YAMMLE_LIBRARY_VERSION}")
set(DEBIAN_SOURCE yammle)
set(DEBIAN_VERSION ${PROJECT_VERSION}-1)
set(DEBIAN_MAINTAINER
  "Yammle Tolvex maintainers <maintainers@users.noreply.c-seed-d414a2b6.example>")
set(package_of_programs yammle)
set(package_of_library libyammle${library_major})
set(package_of_development libyammle-dev)

# The changelog, compressed without a time stamp as Debian asks, and the copyright file go
# into each package's documentation folder.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${changelog} @ONLY)
execute_process(COMMAND gzip -n -9 -f ${changelog} COMMAND_ERROR_IS_FATAL ANY)
foreach(component IN ITEMS programs library development)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog}.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package_of_${component}} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DEBIAN_SOURCE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Yammle Tolvex developers")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DEBIAN_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${package_of_programs})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION sound)
# Loaded at run time for playback, so dpkg-shlibdeps cannot see it. The window asks for Arial,
# which Liberation Sans stands in for; ALSA's plugins take sound on to PulseAudio or PipeWire.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS libportaudio2)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "fonts-liberation, libasound2-plugins")
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION "generator of short, random, speech-like babble
Yammle Tolvex makes babble that sounds like speech in no language, for games,
animations and tools. This package has the desktop window yammle-tolvex, with
sliders, effect switches and a Play button, and the command-line renderer
yammle, which renders batches from a seed to WAV, FLAC or Ogg files, speaks
lines of text with mouth cues for lip-sync, and plays them. Built-in voices,
manual pages and bash completion are included.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${package_of_library})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "speech-like babble for games and tools - shared library
libyammle renders Yammle Tolvex babble and lines of text spoken as babble, with
their timelines and mouth cues, from C and from any language that calls C. Its
built-in voices are part of the library.
This package has the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${package_of_development})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The static library needs those the shared one links; yammle.pc names them too.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${package_of_library} (= ${DEBIAN_VERSION}), \
libsamplerate0-dev, libebur128-dev, libsleef-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "speech-like babble for games and tools - development files
libyammle renders Yammle Tolvex babble and lines of text spoken as babble, with
their timelines and mouth cues, from C and from any language that calls C.
This package has the header, the static library, the pkg-config file yammle.pc
and the CMake package (find_package(yammle CONFIG) gives yammle::yammle).")

include(CPack)
