# The calculation engine of the formula library: one area, its sources in the
# sub-folders below. Included from LmEquanto/CMakeLists.txt after the other
# areas; its sub-folders join the library's public include folders.
set(_calc ${CMAKE_CURRENT_LIST_DIR})
set(_calc_dirs core objects context syntax machine)

set(_calc_src "")
set(_calc_inc "")
foreach(_d IN LISTS _calc_dirs)
  file(GLOB _s CONFIGURE_DEPENDS ${_calc}/${_d}/*.cpp ${_calc}/${_d}/*.h)
  list(APPEND _calc_src ${_s})
  list(APPEND _calc_inc ${_calc}/${_d})
endforeach()

lm_equanto_area(EqCalc SOURCES ${_calc_src})
target_include_directories(EqCalc PUBLIC ${_calc_inc})
list(APPEND LM_EQUANTO_INCLUDES ${_calc_inc})
