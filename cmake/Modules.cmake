# Declaring libraries, deliverables and stand-ins. docs/developing.md shows each in use.
set(OMVI_WINE_HEADERS /usr/include/wine/wine/windows)
file(GLOB_RECURSE OMVI_IDL_FILES ${PROJECT_SOURCE_DIR}/Common/*.idl ${PROJECT_SOURCE_DIR}/Drivers/*.idl)

# omvi_library(<name> [PORTABLE] SOURCES <file>... [LINK <target>...] [NEEDS <target>...])
#
# Code that is compiled into its users. PORTABLE code makes no Windows call and is in the native build too.
function(omvi_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PORTABLE" "" "SOURCES;LINK;NEEDS")
    if(NOT WIN32 AND NOT arg_PORTABLE)
        return()
    endif()
    add_library(${name} STATIC)
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    _omvi_add_sources(${name} ${arg_SOURCES})
    _omvi_link(${name} PUBLIC ${arg_LINK})
    _omvi_needs(${name} ${arg_NEEDS})
    if(NOT WIN32)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# omvi_deliverable(<name> DLL|PROGRAM|CONSOLE DESCRIPTION <text> SOURCES <file>...
#     [VERSION <a.b.c.d>] [FILE_NAME <name.ext>] [FOLDER <below bin>]
#     [LINK <target>...] [PUBLIC_LINK <target>...]
#     [SHARED_RUNTIME]       passes C++ objects or exceptions to or from other modules
#     [MANIFEST <file>]      in place of the one that the programs share
#     [DATA <file>...]       files that are installed beside it
#     [REGISTER]             a COM server, which the test workstation registers
#     [SETUP <command>...]   other shell commands that install it in the test workstation
#     [NEEDS <target>...])   modules that it creates or loads at run time
#
# SOURCES may name a .def file, .rc files with the files that they embed, and an .idl file for the type library.
function(omvi_deliverable name)
    if(WIN32)
        _omvi_module(${name} bin OMVI ${ARGN})
        set_property(GLOBAL APPEND PROPERTY OMVI_DELIVERABLES ${name})
    endif()
endfunction()

# omvi_stand_in(<name> ...)
#
# Like a deliverable, but for the test workstation only. FOLDER is its place on drive C there.
function(omvi_stand_in name)
    if(OMVI_RUNS_UNDER_WINE)
        _omvi_module(${name} standins "" FOLDER Simulators ${ARGN})
    endif()
endfunction()

function(_omvi_module name outputRoot workstationRoot)
    cmake_parse_arguments(arg "DLL;PROGRAM;CONSOLE;SHARED_RUNTIME;REGISTER"
        "DESCRIPTION;VERSION;FILE_NAME;FOLDER;MANIFEST" "SOURCES;LINK;PUBLIC_LINK;DATA;SETUP;NEEDS" ${ARGN})
    if(arg_DLL)
        add_library(${name} SHARED)
        target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols)
        _omvi_decorate_import_library(${name})
        set(fileName ${name}.dll)
    else()
        add_executable(${name})
        set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ${arg_PROGRAM})
        set(fileName ${name}.exe)
    endif()
    if(arg_FILE_NAME)
        set(fileName ${arg_FILE_NAME})
    endif()
    cmake_path(GET fileName STEM LAST_ONLY stem)
    cmake_path(GET fileName EXTENSION LAST_ONLY extension)
    set(folder ${PROJECT_BINARY_DIR}/${outputRoot}/${arg_FOLDER})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${stem} SUFFIX ${extension} RUNTIME_OUTPUT_DIRECTORY ${folder})

    _omvi_add_sources(${name} ${arg_SOURCES})
    _omvi_add_module_resources()
    _omvi_link(${name} PRIVATE ${arg_LINK} Platform)
    _omvi_link(${name} PUBLIC ${arg_PUBLIC_LINK})
    _omvi_needs(${name} ${arg_NEEDS})
    if(NOT arg_SHARED_RUNTIME)
        target_link_options(${name} PRIVATE -static)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Platform/UnwindTables.cpp)
        if(arg_DLL)
            target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Platform/RuntimeRelease.cpp)
            # It notes the locks that the runtime takes in the library's static storage, to give their records back.
            target_link_directories(${name} PRIVATE ${OMVI_RUNTIME_COPIES})
            target_link_options(${name} PRIVATE LINKER:--wrap=pthread_mutex_lock,--wrap=pthread_rwlock_rdlock
                LINKER:--wrap=pthread_rwlock_wrlock,--wrap=pthread_cond_wait)
        endif()
    endif()
    foreach(file ${arg_DATA})
        cmake_path(GET file FILENAME dataName)
        configure_file(${file} ${folder}/${dataName} COPYONLY)
    endforeach()

    string(JOIN "\\" installed C: ${workstationRoot} ${arg_FOLDER} ${fileName})
    if(arg_REGISTER AND arg_DLL)
        list(PREPEND arg_SETUP "wine regsvr32 /s '${installed}'")
    elseif(arg_REGISTER)
        list(PREPEND arg_SETUP "wine '${installed}' /RegServer")
    endif()
    set_property(TARGET ${name} PROPERTY OMVI_SETUP ${arg_SETUP})
    set_property(GLOBAL APPEND PROPERTY OMVI_MODULES ${name})
endfunction()

# The version block, the manifest and the type library of the module that _omvi_module is declaring.
function(_omvi_add_module_resources)
    if(NOT arg_VERSION)
        set(arg_VERSION ${PROJECT_VERSION}.0)
    endif()
    string(REPLACE "." "," versionNumbers ${arg_VERSION})
    get_property(typeLibrary TARGET ${name} PROPERTY OMVI_TYPE_LIBRARY)
    set(manifest ${PROJECT_SOURCE_DIR}/cmake/Module.manifest)
    if(arg_MANIFEST)
        set(manifest ${CMAKE_CURRENT_SOURCE_DIR}/${arg_MANIFEST})
    endif()
    set(isLibrary ${arg_DLL})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.module.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/Module.rc.in ${script} @ONLY)
    target_sources(${name} PRIVATE ${script})
    set_property(SOURCE ${script} PROPERTY OBJECT_DEPENDS ${typeLibrary} ${manifest})
endfunction()

function(_omvi_add_sources name)
    foreach(file ${ARGN})
        cmake_path(ABSOLUTE_PATH file NORMALIZE)
        if(file MATCHES "\\.idl$")
            _omvi_compile_idl(${name} ${file})
        elseif(file MATCHES "\\.rc$")
            list(APPEND scripts ${file})
        elseif(file MATCHES "\\.(cpp|h|def)$")
            target_sources(${name} PRIVATE ${file})
        else()
            list(APPEND embedded ${file})
        endif()
    endforeach()
    target_sources(${name} PRIVATE ${scripts})
    foreach(script ${scripts})
        _omvi_script_includes(${script} included)
        set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS ${embedded} ${included})
    endforeach()
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
        target_include_directories(${name} PUBLIC include)
    endif()
endfunction()

# The resource compiler tells nothing of the files that a script includes, so they are read here: a changed dialog or
# resource id rebuilds its module. A name is looked for beside the including file, then from the project's root.
function(_omvi_script_includes script result)
    set(found)
    set(pending ${script})
    while(pending)
        list(POP_FRONT pending file)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        cmake_path(GET file PARENT_PATH folder)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${lines})
            string(REGEX REPLACE ".*\"(.*)\".*" "\\1" included ${line})
            foreach(candidate ${folder}/${included} ${PROJECT_SOURCE_DIR}/${included})
                cmake_path(NORMAL_PATH candidate)
                if(EXISTS ${candidate})
                    if(NOT candidate IN_LIST found)
                        list(APPEND found ${candidate})
                        list(APPEND pending ${candidate})
                    endif()
                    break()
                endif()
            endforeach()
        endforeach()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# X.idl gives the header "X.h" and the definitions of its GUIDs, and a module's type library.
function(_omvi_compile_idl name idl)
    cmake_path(GET idl STEM stem)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}.idl)
    set(output ${folder}/${stem})
    # A type library holds the time when it was made. A fixed one lets both 32-bit builds make the same modules.
    set(widl faketime -f "2000-01-01 00:00:00" ${OMVI_TRIPLE}-widl -I ${PROJECT_SOURCE_DIR} -I ${OMVI_WINE_HEADERS}
        -L /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
    # A shared file is imported by its bare name, since that is how its header is included.
    foreach(shared ${OMVI_IDL_FILES})
        cmake_path(GET shared PARENT_PATH sharedFolder)
        list(APPEND widl -I ${sharedFolder})
    endforeach()
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${output}.h ${output}Guids.cpp DEPENDS ${idl} ${OMVI_IDL_FILES}
        COMMAND ${widl} -h -o ${stem}.h ${idl}
        COMMAND ${widl} -u -o ${stem}Guids.cpp ${idl}
        WORKING_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${output}.tlb DEPENDS ${idl} ${OMVI_IDL_FILES} COMMAND ${widl} -t -o ${output}.tlb ${idl})
    target_sources(${name} PRIVATE ${output}.h ${output}Guids.cpp)
    target_include_directories(${name} SYSTEM PUBLIC ${folder})
    set_property(TARGET ${name} PROPERTY OMVI_TYPE_LIBRARY ${output}.tlb)
endfunction()

function(_omvi_decorate_import_library name)
    if(OMVI_PROCESSOR STREQUAL i686)
        set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
        target_link_options(${name} PRIVATE LINKER:--output-def,${exports})
        add_custom_command(TARGET ${name} POST_BUILD COMMAND ${PROJECT_SOURCE_DIR}/cmake/decorate-imports
            $<TARGET_FILE:${name}> ${exports} $<TARGET_LINKER_FILE:${name}>)
    endif()
endfunction()

function(_omvi_link name scope)
    target_link_libraries(${name} ${scope} ${ARGN})
    if(NOT name STREQUAL PlatformPortable)
        target_link_libraries(${name} PUBLIC PlatformPortable)
    endif()
endfunction()

# What is needed at run time is built along, and set up in the workstation of every test that gets to use it.
function(_omvi_needs name)
    if(ARGN AND OMVI_RUNS_UNDER_WINE)
        set_property(TARGET ${name} APPEND PROPERTY OMVI_NEEDS ${ARGN})
    endif()
endfunction()
