# Game code (the folders in FOLDERS under ROOT) reaches SDL, OpenGL ES, Bullet, Recast/Detour and
# SQLite only through the engine's facilities: an include of one of their headers, or of a
# facility's private bridge to one, stops the build, named with the file and the include.
#   cmake -DROOT=<source dir> -DFOLDERS=settings,daycycle,... -P tools/check_game_includes.cmake
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
set(forbidden "[<\"](SDL2?/|SDL[A-Za-z0-9_]*\\.h|GLES[0-9]*/|EGL/|GL/|KHR/|bullet/|bt[A-Za-z0-9]*\\.h|Bullet[A-Za-z]*/|LinearMath/|recastnavigation/|Detour[A-Za-z]*\\.h|Recast[A-Za-z]*\\.h|sqlite3|platform/physics/bullet_bridge\\.hpp|platform/navigation/tile_cache_support\\.hpp)")
set(found 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "${forbidden}")
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
        message("${shown}: ${line}: game code reaches this library only through platform/")
        math(EXPR found "${found} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "game code includes a third-party engine library")
endif()
