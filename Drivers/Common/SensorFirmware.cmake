# What only the sensors' maker can supply, all in one folder:
#
#   Apps.dldr        the first generation's built-in firmware image
#   FlashWriter.hex  the program that writes the second generation's information sections
#   Guards.cmake     sets OMBRIK_ENTER_LOADER_GUARD, OMBRIK_LEAVE_LOADER_GUARD and QUELLAR_RESTART_GUARD
#
# The drivers build without any of it, and then refuse what would need it. The simulated sensors' made-up files get
# only into the build that never ships.
set(OMVI_SENSOR_FIRMWARE "" CACHE PATH "The folder with the firmware files and guard values of the sensors' maker")
if(OMVI_RUNS_UNDER_WINE)
    set(OMVI_SENSOR_FIRMWARE ${PROJECT_SOURCE_DIR}/Simulators/UsbSensors/Firmware CACHE PATH "" FORCE)
endif()

if(OMVI_SENSOR_FIRMWARE)
    include(${OMVI_SENSOR_FIRMWARE}/Guards.cmake OPTIONAL)
endif()
configure_file(FirmwareGuards.h.in ${CMAKE_CURRENT_BINARY_DIR}/inputs/FirmwareGuards.h @ONLY)

# omvi_embed_firmware(<deliverable> <resource id> <file name>)
function(omvi_embed_firmware target id name)
    set(file ${OMVI_SENSOR_FIRMWARE}/${name})
    if(TARGET ${target} AND OMVI_SENSOR_FIRMWARE AND EXISTS ${file})
        set(script ${CMAKE_CURRENT_BINARY_DIR}/Firmware${id}.rc)
        file(CONFIGURE OUTPUT ${script} CONTENT "LANGUAGE 9, 1\n${id} FMWFILE \"${file}\"\n")
        target_sources(${target} PRIVATE ${script})
        set_property(SOURCE ${script} PROPERTY OBJECT_DEPENDS ${file})
    endif()
endfunction()
