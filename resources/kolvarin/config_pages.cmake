# The resources of the method and device pages: config_pages.rc and the
# remote-node strip it names, drawn at build time. A target that compiles
# config_pages.rc (on its own or through an including .rc) calls
# qv_use_config_pages(<target>) for the strip and its include directory.
set(QV_CONFIG_PAGES_RC ${CMAKE_CURRENT_LIST_DIR}/config_pages.rc)
set(QV_CONFIG_PAGES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/make_node_images.py)

function(qv_use_config_pages target)
  set(dir ${CMAKE_BINARY_DIR}/resources/kolvarin)
  set(strip ${dir}/remote_nodes.bmp)
  # The session pages' TrueType mark (config_session.rc) comes along.
  set(mark ${dir}/truetype_mark.bmp)
  set(mark_script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_session_images.py)
  if(NOT TARGET qv_config_pages_strip)
    add_custom_command(OUTPUT ${strip} ${mark}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND python3 ${QV_CONFIG_PAGES_SCRIPT} ${strip}
                       COMMAND python3 ${mark_script} ${mark}
                       DEPENDS ${QV_CONFIG_PAGES_SCRIPT} ${mark_script}
                               ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../quillmar/make_bitmaps.py)
    add_custom_target(qv_config_pages_strip DEPENDS ${strip} ${mark})
  endif()
  add_dependencies(${target} qv_config_pages_strip)
  target_include_directories(${target} PRIVATE ${dir})
  set_source_files_properties(${QV_CONFIG_PAGES_RC} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${strip})
endfunction()
