# The program's texts are Windows-1252 bytes. Its sources are UTF-8 and GCC
# converts their literals with -fexec-charset=CP1252, which clang lacks: the
# builds made with clang (fuzzing, WebAssembly) compile copies of the sources
# converted to Windows-1252, whose literals then hold the same bytes (clang
# keeps such bytes as they stand; -Wno-invalid-source-encoding quiets it).
#
# lorvi_cp1252_copies(<variable> <root> <source root> <folder>...): rules that
# make the copy under <root> of every .cpp and .h of the folders of <source
# root>; <variable> receives the copies' paths.
find_program(ICONV iconv REQUIRED)

function(lorvi_cp1252_copies variable root sourceRoot)
  set(copies)
  foreach(folder ${ARGN})
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${sourceRoot}
      ${sourceRoot}/${folder}/*.cpp ${sourceRoot}/${folder}/*.h)
    foreach(relative ${files})
      set(output ${root}/${relative})
      get_filename_component(outputDir ${output} DIRECTORY)
      add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outputDir}
        COMMAND ${ICONV} -f UTF-8 -t CP1252 -o ${output} ${sourceRoot}/${relative}
        DEPENDS ${sourceRoot}/${relative}
        COMMENT "Windows-1252 copy of ${relative}")
      list(APPEND copies ${output})
    endforeach()
  endforeach()
  set(${variable} ${copies} PARENT_SCOPE)
endfunction()
