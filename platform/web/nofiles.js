// The page has no file system (saves live in browser storage, the fonts inside the wasm). Left
// out, the file layer's calls become empty functions whose 0 would read as success: a file
// "opened" that is not there. Every call that opens, creates, finds or moves a file fails here
// with ENOSYS instead, so the C library reports an error, and no descriptor but the console's
// ever exists for the other calls to meet.
var nfNoFile = function () { return -52; /* -ENOSYS */ };
mergeInto(LibraryManager.library, {
  __syscall_open: nfNoFile,
  __syscall_openat: nfNoFile,
  __syscall_stat64: nfNoFile,
  __syscall_lstat64: nfNoFile,
  __syscall_fstatat64: nfNoFile,
  __syscall_mkdir: nfNoFile,
  __syscall_mkdirat: nfNoFile,
  __syscall_rename: nfNoFile,
  __syscall_renameat: nfNoFile,
  __syscall_unlink: nfNoFile,
  __syscall_unlinkat: nfNoFile,
  __syscall_rmdir: nfNoFile,
});
