# Installing libyammle: the header, both libraries, yammle.pc and the CMake package
# (find_package(yammle CONFIG) gives yammle::yammle and yammle::yammle_static).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# A program linking the archive also needs what the layers use.
target_link_libraries(yammle_static INTERFACE samplerate ebur128 sleef stdc++ m)

# Components: "library" is the shared library alone, "development" the rest (the packages
# libyammle0 and libyammle-dev).
install(FILES ${PROJECT_SOURCE_DIR}/include/yammle/yammle.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/yammle COMPONENT development)
install(TARGETS yammle_shared yammle_static EXPORT yammleTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/yammle)
install(EXPORT yammleTargets NAMESPACE yammle:: DESTINATION ${config_dir} COMPONENT development)
configure_package_config_file(yammleConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/yammleConfig.cmake INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/yammleConfigVersion.cmake
  VERSION ${YAMMLE_LIBRARY_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/yammleConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/yammleConfigVersion.cmake DESTINATION ${config_dir}
  COMPONENT development)

# The prefix is found from where the .pc file lies, so that an install moved elsewhere works.
file(RELATIVE_PATH PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(yammle.pc.in ${CMAKE_CURRENT_BINARY_DIR}/yammle.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/yammle.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
