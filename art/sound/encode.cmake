# Encodes every WAV in WAV_DIR to an MP3 of the same name in OUT_DIR with LAME.
# Run as: cmake -DLAME=... -DWAV_DIR=... -DOUT_DIR=... -P encode.cmake
#
# Fixed flags, no ReplayGain: the same WAV always gives the same bytes. The LAME tag stays:
# it records the encoder delay and padding, which lets decoders trim them, so a loop
# decodes to exactly its own length and repeats without a gap.
file(MAKE_DIRECTORY ${OUT_DIR})
file(GLOB wavs ${WAV_DIR}/*.wav)
if(NOT wavs)
    message(FATAL_ERROR "no WAV files in ${WAV_DIR}")
endif()
foreach(wav IN LISTS wavs)
    get_filename_component(stem ${wav} NAME_WE)
    execute_process(
        COMMAND ${LAME} --quiet --noreplaygain -m m -b 96 -q 2 ${wav} ${OUT_DIR}/${stem}.mp3
        RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "lame failed on ${wav}")
    endif()
endforeach()
