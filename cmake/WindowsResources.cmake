# clientlist_windows_resources(TARGET DESCRIPTION): gives a Windows program the icon and
# version information (resource script written from cmake/windows-resources.rc.in, UTF-8).
function(clientlist_windows_resources target description)
  set(NAME ${target})
  set(DESCRIPTION ${description})
  set(ICON ${CMAKE_SOURCE_DIR}/ui/clientlist-tool.ico)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows-resources.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
