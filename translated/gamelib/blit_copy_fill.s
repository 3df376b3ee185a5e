| Run-list sprite blitters: a run list is a leading long, then records of a
| u16 byte skip and a u16 count of longs followed by that many pixel longs,
| ended by a zero long. Every blitter takes the address of its parameter
| block in D0 (+0 run list, +4 destination, +8 fill long, second source or
| priority buffer, +12 AND mask or hidden-fill long, +16 priority byte, +18
| OR value) and draws each run at the destination, placed by its skip from
| the end of the previous run. Lines of the picture buffers lie 384 bytes
| apart, so one run is at most 96 longs in the unrolled forms, which jump
| into a row of 96 identical steps (the row's end, at count 0, is the branch
| back).
|
| Each entry's first instruction is hooked: the front end records the blit
| for sprite-motion interpolation before the registers are saved.
|
| The block's first long is read with an explicit zero displacement and the
| row's step count loaded as a long immediate; the assembler would shorten
| both, so they are written as words.

| blit_runs_copy: copies the pixel longs, one pass per long.
L_117454:
        MOVEM.L D2-D5/A0-A2,-(A7)
        MOVEA.L D0,A0
        .word   0x2268, 0x0000          | MOVEA.L 0(A0),A1: the run list
        ADDQ.L  #4,A1                   | past the leading long
        MOVEA.L 4(A0),A2                | destination
        MOVEQ   #0,D1
        MOVEQ   #0,D2
L_117468:
        MOVE.L  (A1),D3                 | skip and count; 0 ends the list
        BEQ.S   L_11747c
L_11746c:
        MOVE.W  (A1)+,D1                | skip
        ADDA.L  D1,A2
        MOVE.W  (A1)+,D2                | count
        BEQ.S   L_117468
L_117474:
        MOVE.L  (A1)+,(A2)+
        SUBQ.L  #1,D2
        BNE.S   L_117474
L_11747a:
        BRA.S   L_117468
L_11747c:
        MOVEM.L (A7)+,D2-D5/A0-A2
        RTS

| blit_runs_fill: writes the fill long over the shape; the pixel longs are
| stepped over, never read. Returns the run list's leading long in D0.
L_117482:
        MOVEM.L D2-D5/A0-A2,-(A7)
        MOVEA.L D0,A0
        .word   0x2268, 0x0000          | MOVEA.L 0(A0),A1: the run list
        MOVEA.L 4(A0),A2                | destination
        MOVEQ   #0,D1
        MOVEQ   #0,D2
        MOVE.L  8(A0),D4                | fill long
        MOVE.L  (A1)+,D0                | the leading long
L_11749a:
        MOVE.L  (A1),D3
        BEQ.W   L_11763a
L_1174a0:
        MOVE.W  (A1)+,D1
        ADDA.L  D1,A2
        MOVE.W  (A1)+,D2
        BEQ.S   L_11749a
L_1174a8:
        .word   0x263c, 0x0000, 0x0060  | MOVE.L #96,D3
        SUB.L   D2,D3
        LSL.L   #2,D3                   | 4 bytes a step
        JMP     2(PC,D3.L)              | to step 96 - count
L_1174b6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174ba:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174be:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174c2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174c6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174ca:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174ce:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174d2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174d6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174da:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174de:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174e2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174e6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174ea:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174ee:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174f2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174f6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174fa:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1174fe:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117502:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117506:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11750a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11750e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117512:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117516:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11751a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11751e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117522:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117526:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11752a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11752e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117532:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117536:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11753a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11753e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117542:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117546:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11754a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11754e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117552:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117556:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11755a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11755e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117562:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117566:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11756a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11756e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117572:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117576:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11757a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11757e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117582:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117586:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11758a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11758e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117592:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117596:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11759a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11759e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175a2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175a6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175aa:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175ae:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175b2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175b6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175ba:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175be:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175c2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175c6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175ca:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175ce:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175d2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175d6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175da:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175de:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175e2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175e6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175ea:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175ee:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175f2:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175f6:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175fa:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_1175fe:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117602:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117606:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11760a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11760e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117612:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117616:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11761a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11761e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117622:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117626:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11762a:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_11762e:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117632:
        MOVE.L  D4,(A2)+
        ADDQ.L  #4,A1
L_117636:
        BRA.W   L_11749a
L_11763a:
        MOVEM.L (A7)+,D2-D5/A0-A2
        RTS

| blit_runs_copy_from_second: copies, through the shape, from a second
| buffer laid out like the destination (A3 moves with A2).
L_117640:
        MOVEM.L D2-D5/A0-A2,-(A7)
        MOVEA.L D0,A0
        .word   0x2268, 0x0000          | MOVEA.L 0(A0),A1: the run list
        ADDQ.L  #4,A1
        MOVEA.L 4(A0),A2                | destination
        MOVEQ   #0,D1
        MOVEQ   #0,D2
        MOVEA.L 8(A0),A3                | second source
        MOVEQ   #0,D3
L_11765a:
        MOVE.L  (A1),D3
        BEQ.W   L_1177fc
L_117660:
        MOVE.W  (A1)+,D1
        ADDA.L  D1,A2
        ADDA.L  D1,A3
        MOVE.W  (A1)+,D2
        BEQ.S   L_11765a
L_11766a:
        .word   0x263c, 0x0000, 0x0060  | MOVE.L #96,D3
        SUB.L   D2,D3
        LSL.L   #2,D3
        JMP     2(PC,D3.L)
L_117678:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11767c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117680:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117684:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117688:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11768c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117690:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117694:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117698:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11769c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176a0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176a4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176a8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176ac:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176b0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176b4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176b8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176bc:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176c0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176c4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176c8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176cc:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176d0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176d4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176d8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176dc:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176e0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176e4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176e8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176ec:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176f0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176f4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176f8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1176fc:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117700:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117704:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117708:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11770c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117710:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117714:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117718:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11771c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117720:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117724:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117728:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11772c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117730:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117734:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117738:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11773c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117740:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117744:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117748:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11774c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117750:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117754:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117758:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11775c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117760:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117764:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117768:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11776c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117770:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117774:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117778:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11777c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117780:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117784:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117788:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11778c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117790:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117794:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_117798:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_11779c:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177a0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177a4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177a8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177ac:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177b0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177b4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177b8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177bc:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177c0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177c4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177c8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177cc:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177d0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177d4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177d8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177dc:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177e0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177e4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177e8:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177ec:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177f0:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177f4:
        MOVE.L  (A3)+,(A2)+
        ADDQ.L  #4,A1
L_1177f8:
        BRA.W   L_11765a
L_1177fc:
        MOVEM.L (A7)+,D2-D5/A0-A2
        RTS
