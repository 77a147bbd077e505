# The layer check must fail on an include of a higher folder: plants one in a copy of src/
# and expects the check to name it.
# Run as: cmake -DSRC=<src folder> -DCOPIA=<scratch folder> -DCAPAS=<capas.cmake> -P capas_plantada.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${COPIA}")
file(COPY "${SRC}/" DESTINATION "${COPIA}")
file(APPEND "${COPIA}/loads/tabulado.cpp" "\n#include \"summary/rollos.h\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${COPIA} -P "${CAPAS}"
                RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
file(REMOVE_RECURSE "${COPIA}")
if(resultado EQUAL 0)
  message(FATAL_ERROR "The check passed an include of a higher folder")
endif()
if(NOT salida MATCHES "loads/tabulado.cpp includes \"summary/rollos.h\", a folder above loads/")
  message(FATAL_ERROR "The check failed without naming the planted include:\n${salida}")
endif()
message(STATUS "The planted include was found")
