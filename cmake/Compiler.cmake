# How every source is compiled and linked.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# With paths relative to the checkout, all checkouts on a machine share one cache.
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ccache)
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)

include_directories(${PROJECT_SOURCE_DIR})
string(APPEND CMAKE_CXX_FLAGS " -Wall -Wextra -Werror -Wno-missing-field-initializers")

# All builds must compute the same pixels.
string(APPEND CMAKE_CXX_FLAGS " -msse2 -mfpmath=sse -ffp-contract=off")

# A deliverable brings no zlib1.dll along.
set(OMVI_ZLIB -l:libz.a)

if(NOT WIN32)
    string(APPEND CMAKE_CXX_FLAGS " -O1 -gline-tables-only -fsanitize=address,undefined -fno-sanitize-recover=all")
    return()
endif()

enable_language(RC)
string(APPEND CMAKE_RC_FLAGS " --codepage=65001")
string(APPEND CMAKE_CXX_FLAGS " -O2")
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# A module is the same file whichever build folder made it, so that the shipped files can be held against the tested.
add_link_options(LINKER:--dynamicbase,--nxcompat,--no-insert-timestamp)
set(CMAKE_SHARED_LIBRARY_PREFIX "")

if(OMVI_PROCESSOR STREQUAL i686)
    # Foreign callers and window procedures leave the stack aligned to 4 bytes only, which SSE2 code must allow for.
    string(APPEND CMAKE_CXX_FLAGS " -mincoming-stack-boundary=2")
    add_link_options(LINKER:--enable-stdcall-fixup)
    set(runtime libgcc_s_dw2-1.dll)
else()
    set(runtime libgcc_s_seh-1.dll)
endif()
# Both builds have stand-ins and tests that call Windows: the one that ships, and its twin that finds pointer-size
# mistakes. The shipping build is the 32-bit one without them, and so without the simulated sensors' firmware.
option(OMVI_TESTED "Build the tests, the stand-ins and the simulators" ON)
set(OMVI_RUNS_UNDER_WINE ${OMVI_TESTED})

foreach(library ${runtime} libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(COPY ${path} DESTINATION ${PROJECT_BINARY_DIR}/bin)
endforeach()

# A library with the runtime linked in frees, when it is unloaded, the records that the threads library keeps of the
# threads that it has known (Platform/RuntimeRelease.cpp). Their lists and the slot of each thread's own record are
# private to the threads library, so such a library links a copy of it in which they are public.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libpthread.a
    OUTPUT_VARIABLE threadsLibrary OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${threadsLibrary})
set(OMVI_RUNTIME_COPIES ${PROJECT_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${OMVI_RUNTIME_COPIES})
if(OMVI_PROCESSOR STREQUAL i686)
    set(symbolPrefix _)
endif()
set(globalized)
foreach(symbol pthr_root idList idListCnt _pthread_tls)
    list(APPEND globalized --globalize-symbol=${symbolPrefix}${symbol})
endforeach()
execute_process(COMMAND ${CMAKE_OBJCOPY} ${globalized} ${threadsLibrary} ${OMVI_RUNTIME_COPIES}/libpthread.a
    COMMAND_ERROR_IS_FATAL ANY)
