# cmake -DSOURCE=dir -DTARGET=dir -P copy_files_beside.cmake: the user's files where they
# are missing, the manual always.
foreach(file DAVOK.INI DAVOK.HOL DAVOK.LNG)
  if(NOT EXISTS "${TARGET}/${file}")
    file(COPY "${SOURCE}/${file}" DESTINATION "${TARGET}")
  endif()
endforeach()
file(COPY "${SOURCE}/DAVOK.HTM" DESTINATION "${TARGET}")
