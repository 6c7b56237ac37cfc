# The fuzz targets of tests/fuzz: libFuzzer with the address and undefined-behaviour sanitizers.
#
# Configure a build folder of its own with clang and -DCORVELLE_FUZZ=ON (scripts/fuzz.sh does).
# Every target of that build is then instrumented, so the parsers the fuzzers call are covered
# and checked; the ordinary build (g++, or clang without the option) is left as it is.
option(CORVELLE_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)
option(CORVELLE_FUZZ_COVERAGE "Add clang's source-based coverage to the fuzz build" OFF)

set(CORVELLE_FUZZING OFF)
if(CORVELLE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(STATUS "Fuzz targets skipped: they need clang (CXX=clang++), not ${CMAKE_CXX_COMPILER_ID}")
  else()
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
    set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer,address,undefined")
    check_cxx_source_compiles([[
      #include <cstddef>
      #include <cstdint>
      extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
    ]] CORVELLE_HAVE_LIBFUZZER)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(NOT CORVELLE_HAVE_LIBFUZZER)
      message(STATUS "Fuzz targets skipped: clang links no libFuzzer (install libclang-rt-dev)")
    else()
      set(CORVELLE_FUZZING ON)
      # Any undefined behaviour stops the run, so libFuzzer records the input as a crash.
      set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
      add_compile_options(-fsanitize=fuzzer-no-link ${sanitizers})
      add_link_options(${sanitizers})
      if(CORVELLE_FUZZ_COVERAGE)
        add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
        add_link_options(-fprofile-instr-generate)
      endif()
    endif()
  endif()
endif()

# corvelle_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# One libFuzzer executable; the target fuzz_targets (made by tests/fuzz) builds them all.
function(corvelle_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${name})
endfunction()
