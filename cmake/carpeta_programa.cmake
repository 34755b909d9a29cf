# Lays out the program folder from the repository's data:
#   cmake -DDATOS=<repo>/data -DPROGRAMA=<build>/program -P carpeta_programa.cmake
#
# The program's own data (catalogue, templates, pictures, help texts) is refreshed on
# every build. What the user or the program changes at run time is laid out only when
# missing and never replaced: the user catalogue, the configuration and the start page's
# local copy. Files the program makes itself (catalogue copies, the plan processor's
# control file, projects) are not in the data and so are never touched.
cmake_minimum_required(VERSION 3.25)
if(NOT DATOS OR NOT PROGRAMA)
  message(FATAL_ERROR "carpeta_programa.cmake: DATOS and PROGRAMA must be given")
endif()

set(DE_USUARIO
    database/bd_user.xml
    database/config.txt
    database/web_inicio.html)

file(GLOB_RECURSE ficheros RELATIVE ${DATOS} ${DATOS}/database/* ${DATOS}/recursos/*)
foreach(f ${ficheros})
  get_filename_component(nombre ${f} NAME)
  if(nombre STREQUAL ".keep")
    continue()
  endif()
  set(destino ${PROGRAMA}/${f})
  list(FIND DE_USUARIO ${f} usuario)
  if(NOT usuario EQUAL -1 AND (EXISTS ${destino} OR IS_SYMLINK ${destino}))
    continue()
  endif()
  get_filename_component(carpeta ${destino} DIRECTORY)
  file(MAKE_DIRECTORY ${carpeta})
  file(COPY_FILE ${DATOS}/${f} ${destino} ONLY_IF_DIFFERENT)
endforeach()
file(MAKE_DIRECTORY ${PROGRAMA}/database ${PROGRAMA}/recursos ${PROGRAMA}/proyectos)
