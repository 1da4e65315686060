# Run after Bison on a generated C++ parser header (-DHEADER=path): the
# parse stack's push builds its new cell from the pushed symbol, instead of
# appending a value-initialised cell and then moving the symbol into it. Every
# shift and every reduction pushes, and the value record is copied whole each
# time, so the extra cell cost about a twentieth of a parse. A header without
# that body (another Bison version) is left as it is.
file(READ "${HEADER}" text)
set(push_body "seq_.push_back (T ());\n        operator[] (0).move (t);")
string(FIND "${text}" "${push_body}" at)
if(at EQUAL -1)
  message(STATUS "${HEADER}: the parse stack's push is left as Bison wrote it")
  return()
endif()
string(REPLACE "${push_body}" "seq_.emplace_back (YY_MOVE (t));" text "${text}")
file(WRITE "${HEADER}" "${text}")
