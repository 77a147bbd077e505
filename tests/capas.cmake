# Checks that the layers of src/ point one way:
#   the folders as floors, lowest first (see src/README.md): a file includes only from its
#   own folder and the folders below it;
#   inside a subsystem, windows -> plain functions, which include no window or widget.
# Run as: cmake -DSRC=<src folder> -DQT_INCLUDE=<Qt include folder> -P capas.cmake
cmake_minimum_required(VERSION 3.25)

# The widget-free calculation files (path under src/ without extension; .h and .cpp
# are both checked). A new engine or take-off rule joins this list.
set(CALCULOS
    budget/cajas_colector
    budget/escritor_lineas
    budget/esquemas
    budget/informe_presupuesto
    budget/materiales
    budget/medicion
    budget/medicion_vq
    budget/notas_presupuesto
    budget/presupuesto
    budget/reglas_colectores
    budget/regulacion
    catalogues/carga_base
    catalogues/catalogos
    catalogues/clima
    catalogues/clima_plus
    catalogues/imagenes_tubo_placa
    catalogues/pavimentos
    catalogues/tipologias
    floor_design/circuitos_bd
    floor_design/distancias_colector
    floor_design/emision
    floor_design/fallos_diseno
    floor_design/hidraulica
    floor_design/impulsion
    floor_design/locales_desfavorables
    floor_design/motor_circuitos
    floor_design/pantalla_diseno
    floor_design/recalculo
    floor_design/recalculo_desfasado
    floor_design/salida_diseno
    floor_design/sistema_suelo
    floor_design/tubo_placa
    loads/ampliado
    loads/cargas_local
    loads/locales
    loads/manual
    loads/tabulado
    loads/temporal
    loads/valores_paneles
    plumbing/caudales
    plumbing/derivaciones
    plumbing/locales_fonta
    plumbing/tubo_fonta
    summary/cantidades_resumen
    summary/resumen_circuitos
    summary/rollo_tubo
    summary/rollos
    summary/tablas_resumen
    summary/union_circuitos
    thin_floor/colectores_vq
    thin_floor/disenovq
    thin_floor/reglas_vq
    thin_floor/resultadosvq
)

# Our own platform layer's part that needs Qt Core only.
set(NUCLEO plataforma/numeros plataforma/rutas)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "SRC must name the src folder")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
set(fallos "")

# The folders of src/, lowest first.
set(PISOS plataforma data reports recorrido catalogues loads floor_design summary thin_floor
    plumbing budget app)

function(incluidos fichero salida_propias salida_qt)
  file(STRINGS "${fichero}" lineas REGEX "^[ \t]*#[ \t]*include")
  set(propias "")
  set(qt "")
  foreach(l IN LISTS lineas)
    if(l MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND propias "${CMAKE_MATCH_1}")
    elseif(l MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]+)>")
      list(APPEND qt "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${salida_propias} "${propias}" PARENT_SCOPE)
  set(${salida_qt} "${qt}" PARENT_SCOPE)
endfunction()

# A Qt header of a module that draws (widgets or painting) rather than Core or Sql.
function(es_de_ventana cabecera salida)
  set(r FALSE)
  if(QT_INCLUDE)
    foreach(modulo QtWidgets QtGui QtPrintSupport)
      if(EXISTS "${QT_INCLUDE}/${modulo}/${cabecera}")
        set(r TRUE)
      endif()
    endforeach()
  endif()
  set(${salida} ${r} PARENT_SCOPE)
endfunction()

function(es_ventana ruta salida)
  get_filename_component(nombre "${ruta}" NAME)
  if(nombre MATCHES "^(frm_|ventana_|entrada_|navegacion_|pasos_)" OR ruta MATCHES "^(app|recorrido)/")
    set(${salida} TRUE PARENT_SCOPE)
  else()
    set(${salida} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Every folder includes only from itself and the folders below it.
file(GLOB carpetas LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
foreach(capa IN LISTS carpetas)
  if(NOT IS_DIRECTORY "${SRC}/${capa}")
    continue()
  endif()
  list(FIND PISOS "${capa}" piso)
  if(piso EQUAL -1)
    list(APPEND fallos "${capa}/ is not among the floors of this check")
    continue()
  endif()
  file(GLOB_RECURSE ficheros "${SRC}/${capa}/*.h" "${SRC}/${capa}/*.cpp")
  foreach(f IN LISTS ficheros)
    incluidos("${f}" propias qt)
    foreach(i IN LISTS propias)
      if(NOT i MATCHES "/")
        continue()
      endif()
      string(REGEX MATCH "^[^/]+" carpeta "${i}")
      list(FIND PISOS "${carpeta}" piso_incluido)
      if(piso_incluido GREATER piso OR piso_incluido EQUAL -1)
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        list(APPEND fallos "${rel} includes \"${i}\", a folder above ${capa}/")
      endif()
    endforeach()
  endforeach()
endforeach()

# Calculations and the platform's Core part: no window, no shell, no widget header.
foreach(base IN LISTS CALCULOS NUCLEO)
  set(alguno FALSE)
  foreach(ext h cpp)
    set(f "${SRC}/${base}.${ext}")
    if(NOT EXISTS "${f}")
      continue()
    endif()
    set(alguno TRUE)
    incluidos("${f}" propias qt)
    foreach(i IN LISTS propias)
      es_ventana("${i}" ventana)
      if(ventana)
        list(APPEND fallos "${base}.${ext} includes the window or shell file \"${i}\"")
      endif()
    endforeach()
    foreach(c IN LISTS qt)
      es_de_ventana("${c}" dibuja)
      if(dibuja)
        list(APPEND fallos "${base}.${ext} includes the widget header <${c}>")
      endif()
    endforeach()
  endforeach()
  if(NOT alguno)
    list(APPEND fallos "${base}: listed as a calculation file but not found")
  endif()
endforeach()

if(fallos)
  list(JOIN fallos "\n  " texto)
  message(FATAL_ERROR "Layers pointing the wrong way:\n  ${texto}")
endif()
message(STATUS "Layers point one way")
