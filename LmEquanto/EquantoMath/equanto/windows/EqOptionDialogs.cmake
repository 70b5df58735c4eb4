# The preferences dialog and the toolbar-set compiler of the formula editor,
# with the pictures they name (SVG, rendered to PNG at build time: the page
# list at 96 pixels, the description's button at 32).
set(_eq_option_pngs "")
set(_eq_option_svgs "")
set(_eq_option_pairs "")
set(_eq_option_args96 "")
set(_eq_option_args32 "")
foreach(_i rules translate mmlrendering document readme tools get)
  set(_svg ${CMAKE_CURRENT_SOURCE_DIR}/icons/${_i}.svg)
  set(_png ${CMAKE_CURRENT_BINARY_DIR}/option-icons/${_i}.png)
  if(_i STREQUAL "get")
    list(APPEND _eq_option_args32 ${_svg} ${_png})
  else()
    list(APPEND _eq_option_args96 ${_svg} ${_png})
  endif()
  list(APPEND _eq_option_pngs ${_png})
  list(APPEND _eq_option_svgs ${_svg})
  list(APPEND _eq_option_pairs ${_i}.png ${_png})
endforeach()
add_custom_command(OUTPUT ${_eq_option_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/option-icons
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:eqiconrender> 96 ${_eq_option_args96}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:eqiconrender> 32 ${_eq_option_args32}
  DEPENDS eqiconrender ${_eq_option_svgs}
  COMMENT "Rendering the preferences' icons"
  VERBATIM)

lm_equanto_area(EqOptionDialogs
  SOURCES
    CEquantoConfigDlg.h CEquantoConfigDlg.cpp
    CBuildToolbarsetDlg.h CBuildToolbarsetDlg.cpp
  LIBS LmUIFrameWork)
lm_add_resources(EqOptionDialogs eqoption_icons PREFIX /images FILES ${_eq_option_pairs})
