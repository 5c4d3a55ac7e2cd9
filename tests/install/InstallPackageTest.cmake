# Installs the build into a fresh prefix under WORK_DIR, configures and builds the tiny host in
# HOST_DIR against it with find_package(moxworkspace), and runs the host, which prints "ok".
# Each step that fails stops the test with its output.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(step name)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} failed (${result}):\n${out}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file lib/cmake/moxworkspace/moxworkspaceConfig.cmake include/workspace/Workspace.h
             lib/libmoxworkspace.a)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the installed package has no ${file}")
  endif()
endforeach()
step("configure the host" ${CMAKE_COMMAND} -S ${HOST_DIR} -B ${WORK_DIR}/host -G ${GENERATOR}
     -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
     "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
step("build the host" ${CMAKE_COMMAND} --build ${WORK_DIR}/host)
step("run the host" ${WORK_DIR}/host/installed_host)
if(NOT step_output MATCHES "\nok\n")
  message(FATAL_ERROR "the host did not finish:\n${step_output}")
endif()
message(STATUS "${step_output}")
