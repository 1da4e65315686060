# Run after Bison on a generated C++ parser (-DHEADER=path -DSOURCE=path
# [-DLOOKAHEAD=path]). Bison's lalr1.cc parser copies the 80-byte value record
# on every shift and reduction; the push and reduction edits spare most of
# those copies, and text of another Bison version that they do not match is
# left as written. The look-ahead edits are needed for the parser to be right,
# so text they do not match fails the build.
#
# Header: the parse stack's push builds its new cell from the pushed symbol,
# instead of appending a value-initialised cell and moving the symbol into it.
file(READ "${HEADER}" text)
set(push_body "seq_.push_back (T ());\n        operator[] (0).move (t);")
string(FIND "${text}" "${push_body}" at)
if(at EQUAL -1)
  message(STATUS "${HEADER}: the parse stack's push is left as Bison wrote it")
else()
  string(REPLACE "${push_body}" "seq_.emplace_back (YY_MOVE (t));" text "${text}")
  file(WRITE "${HEADER}" "${text}")
endif()

# Source: its rule lengths and the head of its parse function, where the
# tables below go.
file(READ "${SOURCE}" src)
string(REGEX MATCH "  ([A-Za-z_][A-Za-z_0-9]*)::yyr2_\\[\\] =\n  {\n[^}]*}" r2 "${src}")
set(parse_head "  int\n  ${CMAKE_MATCH_1}::parse ()\n  {\n")
string(FIND "${src}" "${parse_head}" parse_at)

# Source, with -DLOOKAHEAD=path: the parser was built with default reductions
# (small tables) from a grammar that declares none but in the accepting state,
# and lookahead_sets wrote the look-aheads each default reduction is taken on.
# The parser then reads the look-ahead before every decision and reports a
# syntax error where a default reduction meets a token outside its set, so it
# takes the same steps as the grammar's own tables.
if(DEFINED LOOKAHEAD)
  set(read_old "    // Try to take a decision without lookahead.
    yyn = yypact_[+yystack_[0].state];
    if (yy_pact_value_is_default_ (yyn))
      goto yydefault;
")
  set(read_new "    // The look-ahead is read before every decision (see yydefault).
    yyn = yypact_[+yystack_[0].state];
")
  set(decide_old "    /* If the proper action on seeing token YYLA.TYPE is to reduce or
       to detect an error, take that action.  */
    yyn += yyla.kind ();
")
  set(decide_new "    if (yy_pact_value_is_default_ (yyn))
      goto yydefault;

${decide_old}")
  set(default_old "  yydefault:
    yyn = yydefact_[+yystack_[0].state];
    if (yyn == 0)
      goto yyerrlab;
")
  # A state without a default reduction has an empty set.
  set(default_new "  yydefault:
    if (!yy_la_accepts_ (yystack_[0].state, yyla.kind ()))
      goto yyerrlab;
    yyn = yydefact_[+yystack_[0].state];
")
  # The scanner's error token can only be the token just read: test for it
  # there, not on every decision.
  set(error_old "#endif // YY_EXCEPTIONS
      }
    YY_SYMBOL_PRINT (\"Next token is\", yyla);

    if (yyla.kind () == symbol_kind::S_YYerror)
    {")
  set(error_new "#endif // YY_EXCEPTIONS
    YY_SYMBOL_PRINT (\"Next token is\", yyla);
    if (yyla.kind () == symbol_kind::S_YYerror)
    {")
  set(undef_old "      yyla.kind_ = symbol_kind::S_YYUNDEF;
      goto yyerrlab1;
    }
")
  set(undef_new "${undef_old}      }
")
  foreach(part read decide default error undef)
    string(FIND "${src}" "${${part}_old}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${SOURCE}: no place for the look-ahead check (${part})")
    endif()
    string(REPLACE "${${part}_old}" "${${part}_new}" src "${src}")
  endforeach()
  if(parse_at EQUAL -1 OR r2 STREQUAL "")
    message(FATAL_ERROR "${SOURCE}: no parse function for the look-ahead sets")
  endif()
  get_filename_component(la_name "${LOOKAHEAD}" NAME)
  string(REPLACE "${parse_head}" "#include \"${la_name}\"\n\n${parse_head}" src "${src}")
endif()

# Source: a rule of one symbol without an action ($$ = $1, the chains of
# expression levels) keeps its cell and value and only takes the rule's goto
# state, where the reduction would copy the value out, pop the cell and push a
# copy back. An empty rule whose action only empties its value (EMPTY and
# SETOFF of the grammars) pushes an empty cell at the look-ahead's offset
# without running the action.
set(reduce_head "  yyreduce:\n    yylen = yyr2_[yyn];\n")
set(switch_head "          switch (yyn)\n            {\n")
set(switch_tail "            default:\n              break;\n            }")
string(FIND "${src}" "${reduce_head}" reduce_at)
string(FIND "${src}" "${switch_head}" switch_at)
string(FIND "${src}" "${switch_tail}" tail_at)
if(reduce_at EQUAL -1 OR switch_at EQUAL -1 OR tail_at LESS switch_at OR parse_at EQUAL -1
   OR r2 STREQUAL "")
  message(STATUS "${SOURCE}: reductions are left as Bison wrote them")
  file(WRITE "${SOURCE}" "${src}")
  return()
endif()

math(EXPR actions_len "${tail_at} - ${switch_at}")
string(SUBSTRING "${src}" ${switch_at} ${actions_len} actions)
string(REGEX MATCHALL "\n  case [0-9]+:" labels "${actions}")
foreach(label IN LISTS labels)
  string(REGEX REPLACE "[^0-9]" "" rule "${label}")
  set(acts_${rule} 1)
endforeach()
string(REGEX MATCHALL
  "\n  case [0-9]+: //[^\n]*\n(#line [^\n]*\n)? *{ EMPTY\\(yylhs\\.value\\); SETOFF\\(yylhs\\.value\\); }\n(#line [^\n]*\n)?    break;"
  empties "${actions}")
foreach(block IN LISTS empties)
  string(REGEX MATCH "case [0-9]+" label "${block}")
  string(REGEX REPLACE "[^0-9]" "" rule "${label}")
  set(empty_${rule} 1)
endforeach()

string(REGEX REPLACE "^[^{]*{|}$" "" lengths "${r2}")
string(REGEX REPLACE "[ \n]" "" lengths "${lengths}")
string(REPLACE "," ";" lengths "${lengths}")
set(flags "")
set(rule 0)
foreach(len IN LISTS lengths)
  if(len EQUAL 1 AND NOT DEFINED acts_${rule})
    string(APPEND flags "1,")
  elseif(len EQUAL 0 AND DEFINED empty_${rule})
    string(APPEND flags "2,")
  else()
    string(APPEND flags "0,")
  endif()
  math(EXPR rule "${rule} + 1")
  math(EXPR wrap "${rule} % 32")
  if(wrap EQUAL 0)
    string(APPEND flags "\n   ")
  endif()
endforeach()

set(table "  // 1: a rule of one symbol without an action, whose reduction only changes
  // the state of the top cell; 2: an empty rule whose action empties its value.
  static const unsigned char yy_fast_reduction_[] = {
   ${flags}};

")
set(fast "  yyreduce:
    if (yy_fast_reduction_[yyn] == 1)
      {
        yystack_[0].state = yy_lr_goto_state_ (yystack_[1].state, yyr1_[yyn]);
        goto yynewstate;
      }
")
if(empties)
  string(APPEND fast "    if (yy_fast_reduction_[yyn] == 2)
      {
        stack_symbol_type yylhs;
        yylhs.state = yy_lr_goto_state_ (yystack_[0].state, yyr1_[yyn]);
        yylhs.value.offset = yyla.value.offset;
        yypush_ (YY_NULLPTR, YY_MOVE (yylhs));
        goto yynewstate;
      }
")
endif()
string(APPEND fast "    yylen = yyr2_[yyn];
")
string(REPLACE "${reduce_head}" "${fast}" src "${src}")
string(REPLACE "${parse_head}" "${table}${parse_head}" src "${src}")
file(WRITE "${SOURCE}" "${src}")
