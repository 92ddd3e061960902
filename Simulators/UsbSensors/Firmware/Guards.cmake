# Made up, like the files beside this one. Only the simulated sensors accept them.
set(OMBRIK_ENTER_LOADER_GUARD 0x51AD0001)
set(OMBRIK_LEAVE_LOADER_GUARD 0x51AD0002)
set(QUELLAR_RESTART_GUARD 0x51AD0003)
