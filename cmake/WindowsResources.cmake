# clientlist_windows_resources(TARGET DESCRIPTION [DIALOG]): gives a Windows program the icon,
# version information and its application manifest (cmake/manifests/: console.manifest, or
# dialog.manifest for the Qt dialog), through a resource script written from
# cmake/windows-resources.rc.in (UTF-8).
function(clientlist_windows_resources target description)
  set(NAME ${target})
  set(DESCRIPTION ${description})
  set(ICON ${CMAKE_SOURCE_DIR}/ui/clientlist-tool.ico)
  if("DIALOG" IN_LIST ARGN)
    set(MANIFEST ${CMAKE_SOURCE_DIR}/cmake/manifests/dialog.manifest)
  else()
    set(MANIFEST ${CMAKE_SOURCE_DIR}/cmake/manifests/console.manifest)
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows-resources.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
  # The resource compiler reads the manifest and icon; a change to either rebuilds the script.
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${MANIFEST};${ICON}")
endfunction()
