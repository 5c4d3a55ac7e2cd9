# Install rules of the layers: each layer's CMakeLists.txt calls mox_install_layer for its
# target (or mox_install_headers when it only adds sources to another layer's target), and the
# top-level file calls mox_install_package once after the layers. `cmake --install` then puts
# the headers under include/ (the same paths from the repository root that the code includes),
# the static libraries under lib/ and moxworkspaceConfig.cmake, which gives the targets as
# moxworkspace::<target>, under lib/cmake/moxworkspace/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MOX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/moxworkspace)

# The headers of the calling folder and its subfolders, at their path from the repository root.
function(mox_install_headers)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
          FILES_MATCHING PATTERN "*.h")
endfunction()

# The layer's target, its headers, and its include folder: the repository root in the build,
# include/ once installed.
function(mox_install_layer target)
  get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  list(TRANSFORM includes REPLACE "^${PROJECT_SOURCE_DIR}$" "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>")
  list(APPEND includes "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
  install(TARGETS ${target} EXPORT moxworkspaceTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  mox_install_headers()
endfunction()

function(mox_install_package)
  install(EXPORT moxworkspaceTargets NAMESPACE moxworkspace:: DESTINATION ${MOX_INSTALL_CMAKEDIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/moxworkspaceConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/moxworkspaceConfig.cmake
                                INSTALL_DESTINATION ${MOX_INSTALL_CMAKEDIR})
  install(FILES ${PROJECT_BINARY_DIR}/moxworkspaceConfig.cmake DESTINATION ${MOX_INSTALL_CMAKEDIR})
endfunction()
