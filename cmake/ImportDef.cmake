# Writes a module-definition file naming every function an import library
# imports from its DLL, read from the library's __imp_ symbols with nm:
#   cmake -DNM=nm -DIMPORT_LIBRARY=libx.a -DDLL=x.dll -DDEF=x.def -P ImportDef.cmake
execute_process(COMMAND "${NM}" "${IMPORT_LIBRARY}" OUTPUT_VARIABLE symbols ERROR_QUIET
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} cannot read ${IMPORT_LIBRARY}")
endif()
string(REGEX MATCHALL "[ \t]I __imp_[A-Za-z0-9_@?$]+" found "${symbols}")
set(names "")
foreach(entry IN LISTS found)
  string(REGEX REPLACE "^[ \t]I __imp_" "" name "${entry}")
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${IMPORT_LIBRARY} names no function of ${DLL}")
endif()
list(JOIN names "\n" lines)
file(WRITE "${DEF}" "LIBRARY ${DLL}\nEXPORTS\n${lines}\n")
