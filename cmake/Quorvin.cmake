# Helpers shared by every area's CMakeLists.txt.

# qv_sources(<var> <dir>...) collects the C++ sources of the given folders.
function(qv_sources var)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND files ${found})
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# qv_add_gtest(<name> SOURCES ... LIBS ... [TIMEOUT s] [GUI])
# One GoogleTest executable under Wine; CTest sees it as one test, and its
# own summary lists each case.
function(qv_add_gtest name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS;RESOURCES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES} ${T_RESOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main gtest)
  target_include_directories(${name} PRIVATE ${QV_SOURCE_ROOT}/tests/support)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# qv_add_library(<target> <dir>... [LIBS ...]) makes a static library of the
# C++ sources found in the given folders (none yet: no target).
function(qv_add_library target)
  cmake_parse_arguments(L "" "" "DIRS;LIBS" ${ARGN})
  qv_sources(src ${L_DIRS})
  if(src)
    add_library(${target} STATIC ${src})
    target_include_directories(${target} PUBLIC ${QV_SOURCE_ROOT})
    if(L_LIBS)
      target_link_libraries(${target} PUBLIC ${L_LIBS})
    endif()
  endif()
endfunction()

# qv_add_language_dll(<name> SOURCES ... [DEPENDS target...] [INCLUDES dir...])
# A language library: resources only, with no entry point and no imports,
# since the programs load it as a data file and run none of it.
function(qv_add_language_dll name)
  cmake_parse_arguments(D "" "" "SOURCES;DEPENDS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${D_SOURCES})
  if(D_DEPENDS)
    add_dependencies(${name} ${D_DEPENDS})
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".DLL" LINKER_LANGUAGE C)
  target_include_directories(${name} PRIVATE ${QV_SOURCE_ROOT} ${D_INCLUDES})
  target_link_options(${name} PRIVATE -nostdlib -nostartfiles -Wl,--entry=0)
endfunction()

# qv_draw_images(<target> SCRIPT <script> DIR <dir> RC <rc> IMAGES <file>...)
# Draws a program's pictures into <dir> at build time with its script (which
# takes the shared drawing helpers of the trace viewer's script), as the
# custom target <target>; the resource script is compiled after them.
function(qv_draw_images target)
  cmake_parse_arguments(I "" "SCRIPT;DIR;RC" "IMAGES" ${ARGN})
  set(images)
  foreach(image ${I_IMAGES})
    list(APPEND images ${I_DIR}/${image})
  endforeach()
  add_custom_command(OUTPUT ${images}
                     COMMAND python3 ${I_SCRIPT} ${I_DIR}
                     DEPENDS ${I_SCRIPT} ${QV_SOURCE_ROOT}/resources/quillmar/make_bitmaps.py
                     COMMENT "Drawing the pictures of ${I_RC}")
  add_custom_target(${target} DEPENDS ${images})
  set_source_files_properties(${I_RC} PROPERTIES OBJECT_DEPENDS "${images}")
endfunction()

# qv_add_driver_disk(<target> SOURCE <dir> OUTPUT <dir> LIST <name.QZI> [ALL]
#                    [LEAVE_OUT <file>...])
# Builds a driver disk from its source folder with scripts/make_driver_disk.py
# (the driver list file and its LZ-compressed files) as the custom target
# <target>; LEAVE_OUT names files the list names but the disk lacks on
# purpose.
function(qv_add_driver_disk target)
  cmake_parse_arguments(D "ALL" "SOURCE;OUTPUT;LIST" "LEAVE_OUT" ${ARGN})
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB sources CONFIGURE_DEPENDS ${D_SOURCE}/*)
  set(left_out)
  foreach(file ${D_LEAVE_OUT})
    list(APPEND left_out --leave-out ${file})
  endforeach()
  add_custom_command(
    OUTPUT ${D_OUTPUT}/${D_LIST}
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${D_OUTPUT}
    COMMAND ${Python3_EXECUTABLE} ${QV_SOURCE_ROOT}/scripts/make_driver_disk.py ${left_out} ${D_SOURCE} ${D_OUTPUT}
    DEPENDS ${sources} ${QV_SOURCE_ROOT}/scripts/make_driver_disk.py
    COMMENT "Building the driver disk ${D_OUTPUT}")
  if(D_ALL)
    add_custom_target(${target} ALL DEPENDS ${D_OUTPUT}/${D_LIST})
  else()
    add_custom_target(${target} DEPENDS ${D_OUTPUT}/${D_LIST})
  endif()
endfunction()
