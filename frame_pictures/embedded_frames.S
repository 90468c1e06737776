/* The 24 frame pictures, embedded as they are committed, in slot order. */

/* An object without the note that it is fit for indirect-branch tracking and
   shadow stacks makes the linker take both away from the whole program. */
#if defined(__CET__)
#include <cet.h>
#endif

    .section .rodata
    .balign 16
    .globl frame_pictures_data
frame_pictures_data:
frame_00_start: .incbin "frame_00.jpg"
frame_01_start: .incbin "frame_01.jpg"
frame_02_start: .incbin "frame_02.jpg"
frame_03_start: .incbin "frame_03.jpg"
frame_04_start: .incbin "frame_04.jpg"
frame_05_start: .incbin "frame_05.jpg"
frame_06_start: .incbin "frame_06.jpg"
frame_07_start: .incbin "frame_07.jpg"
frame_08_start: .incbin "frame_08.jpg"
frame_09_start: .incbin "frame_09.jpg"
frame_10_start: .incbin "frame_10.jpg"
frame_11_start: .incbin "frame_11.jpg"
frame_12_start: .incbin "frame_12.jpg"
frame_13_start: .incbin "frame_13.jpg"
frame_14_start: .incbin "frame_14.jpg"
frame_15_start: .incbin "frame_15.jpg"
frame_16_start: .incbin "frame_16.jpg"
frame_17_start: .incbin "frame_17.jpg"
frame_18_start: .incbin "frame_18.jpg"
frame_19_start: .incbin "frame_19.jpg"
frame_20_start: .incbin "frame_20.jpg"
frame_21_start: .incbin "frame_21.jpg"
frame_22_start: .incbin "frame_22.jpg"
frame_23_start: .incbin "frame_23.jpg"
frame_pictures_end:

    /* Offsets of each picture from the start, and the end: 25 entries. */
    .balign 8
    .globl frame_pictures_offsets
frame_pictures_offsets:
    .quad frame_00_start - frame_pictures_data
    .quad frame_01_start - frame_pictures_data
    .quad frame_02_start - frame_pictures_data
    .quad frame_03_start - frame_pictures_data
    .quad frame_04_start - frame_pictures_data
    .quad frame_05_start - frame_pictures_data
    .quad frame_06_start - frame_pictures_data
    .quad frame_07_start - frame_pictures_data
    .quad frame_08_start - frame_pictures_data
    .quad frame_09_start - frame_pictures_data
    .quad frame_10_start - frame_pictures_data
    .quad frame_11_start - frame_pictures_data
    .quad frame_12_start - frame_pictures_data
    .quad frame_13_start - frame_pictures_data
    .quad frame_14_start - frame_pictures_data
    .quad frame_15_start - frame_pictures_data
    .quad frame_16_start - frame_pictures_data
    .quad frame_17_start - frame_pictures_data
    .quad frame_18_start - frame_pictures_data
    .quad frame_19_start - frame_pictures_data
    .quad frame_20_start - frame_pictures_data
    .quad frame_21_start - frame_pictures_data
    .quad frame_22_start - frame_pictures_data
    .quad frame_23_start - frame_pictures_data
    .quad frame_pictures_end - frame_pictures_data

    .section .note.GNU-stack,"",@progbits
