# vamire_order_startup(TARGET LIST)
#   Links TARGET with the code its start runs at the front of .text, in the
#   order of LIST (one function's assembler name a line, '#' starts a comment;
#   scripts/startup-order writes it). A start then touches a few hundred
#   neighbouring pages of code instead of pages all over the image, and Linux,
#   which maps the 16 file pages around each fault, keeps far less of the
#   program resident. Each function has a section of its own
#   (-ffunction-sections), which GCC names ".text$" and the assembler name; the
#   script is the toolchain's own default, read from the linker at configure
#   time, with those sections named before the rest (a constructor or destructor
#   the start ran by its complete-object name is found under its base-object
#   name too, see below). A function GCC files under a hint (".text.startup."
#   and the name for the units' static constructors and what only they call,
#   ".text.unlikely.", ".text.hot.") is named that way too: the default script
#   puts those after all of ".text$". A name the build no longer has matches
#   nothing and costs nothing.
include_guard(GLOBAL)

function(vamire_order_startup target list)
  if(VAMIRE_NATIVE)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/startup-order)
  file(MAKE_DIRECTORY ${dir})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  # The toolchain's default script, asked of the linker once per build folder.
  if(NOT EXISTS ${dir}/default.x)
    file(WRITE ${dir}/probe.c "int main(void) { return 0; }\n")
    execute_process(COMMAND ${CMAKE_C_COMPILER} -static -Wl,--verbose ${dir}/probe.c -o ${dir}/probe.exe
      OUTPUT_VARIABLE verbose ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "\n=+\n(.*)\n=+\n" found "${verbose}")
    if(NOT found)
      message(FATAL_ERROR "The linker printed no default script")
    endif()
    file(WRITE ${dir}/default.x "${CMAKE_MATCH_1}\n")
  endif()
  file(READ ${dir}/default.x default)
  set(anchor "    *(.text)\n")
  string(FIND "${default}" "${anchor}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The linker's default script has no '*(.text)' line to put the start-up code before")
  endif()
  file(STRINGS ${list} names REGEX "^[^#]")
  set(front "")
  foreach(name ${names})
    set(sections ".text$${name} .text.startup.${name} .text.unlikely.${name} .text.hot.${name}")
    # A complete-object constructor or destructor whose code is the base-object
    # one's is only a second name in that one's section (C1 in C2's, D1 in D2's).
    if(name MATCHES "^_ZN")
      foreach(kind C D)
        string(FIND "${name}" "${kind}1E" at)
        if(at GREATER 3)
          string(SUBSTRING "${name}" 0 ${at} head)
          math(EXPR rest "${at} + 2")
          string(SUBSTRING "${name}" ${rest} -1 tail)
          string(APPEND sections " .text$${head}${kind}2${tail}")
        endif()
      endforeach()
    endif()
    string(APPEND front "    *(${sections})\n")
  endforeach()
  # The end of the gathered code, for the check that the start's functions are in it.
  string(APPEND front "    __vamire_startup_code_end = .;\n")
  string(REPLACE "${anchor}" "${front}${anchor}" script "${default}")
  # Rewritten only when its text changes, so a new configure relinks nothing.
  file(CONFIGURE OUTPUT ${dir}/${target}.x CONTENT "${script}" @ONLY)
  target_link_options(${target} PRIVATE -Wl,-T,${dir}/${target}.x)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${dir}/${target}.x)
endfunction()
