// A pass-through file system whose fsync takes as long as a slow disk's:
//   slowsyncfs BACKING_FOLDER MOUNT_POINT DELAY_MS [fuse options]
// Everything under MOUNT_POINT is BACKING_FOLDER, except that an fsync or
// fdatasync of a file written since its last sync waits DELAY_MS before it
// syncs, as a disk with a slow write cache does. Unmount with `fusermount3 -u`.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

// Opened in main before the file system starts and left open, since path lookups and the statfs
// call go through this descriptor.
static int backing = -1;
static long delayMs = 0;
// Whether each open file (by descriptor) has been written since its last sync.
enum { maxTracked = 4096 };
static char dirty[maxTracked];

// Descriptors of 4096 and above have no slot, so the call does nothing for them; fs_fsync makes up
// for it by treating them as written every time.
static void setDirty(uint64_t fd, char value)
{
    if (fd < maxTracked)
        dirty[fd] = value;
}

// Paths arrive as "/a/b"; relative to the backing folder they are "a/b".
static const char *rel(const char *path)
{
    // The mount's root arrives as "/" and would leave an empty path, which the *at calls reject,
    // so it becomes ".".
    return path[1] ? path + 1 : ".";
}

// FUSE handlers report failure as a negative errno, while the system calls return -1 and set
// errno. Wrap the call directly, so that nothing in between can change errno; a count such as the
// bytes read passes through unchanged.
static int result(int rc)
{
    return rc < 0 ? -errno : rc;
}

static int fs_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    // With an open file the descriptor is used, which still works after the name has been renamed
    // or removed.
    if (fi)
        return result(fstat((int)fi->fh, st));
    return result(fstatat(backing, rel(path), st, AT_SYMLINK_NOFOLLOW));
}

static int fs_readdir(const char *path, void *buf, fuse_fill_dir_t fill, off_t offset,
                      struct fuse_file_info *fi, enum fuse_readdir_flags flags)
{
    (void)offset, (void)fi, (void)flags;
    int fd = openat(backing, rel(path), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return -errno;
    // On success the stream owns fd, so closedir closes it too; only the failure branch closes it
    // by hand.
    DIR *dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return -errno;
    }
    // Passing offset 0 to fill tells FUSE that the whole folder is listed in one pass, which is
    // why the offset argument can be ignored.
    for (struct dirent *e; (e = readdir(dir));)
        fill(buf, e->d_name, NULL, 0, 0);
    closedir(dir);
    return 0;
}

static int fs_open(const char *path, struct fuse_file_info *fi)
{
    if (fi->flags & O_TMPFILE)
        return -EOPNOTSUPP;
    int fd = openat(backing, rel(path), fi->flags);
    if (fd < 0)
        return -errno;
    // The backing descriptor travels in fh: reads, writes and syncs use it directly, and it is
    // also the index into dirty.
    fi->fh = (uint64_t)fd;
    return 0;
}

static int fs_create(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    int fd = openat(backing, rel(path), fi->flags | O_CREAT, mode);
    if (fd < 0)
        return -errno;
    fi->fh = (uint64_t)fd;
    setDirty(fi->fh, 0);
    return 0;
}

static int fs_read(const char *path, char *buf, size_t size, off_t off, struct fuse_file_info *fi)
{
    (void)path;
    return result((int)pread((int)fi->fh, buf, size, off));
}

static int fs_write(const char *path, const char *buf, size_t size, off_t off,
                    struct fuse_file_info *fi)
{
    (void)path;
    // Marked before the write is tried, so a write that fails also makes the next sync wait.
    setDirty(fi->fh, 1);
    return result((int)pwrite((int)fi->fh, buf, size, off));
}

static int fs_release(const char *path, struct fuse_file_info *fi)
{
    (void)path;
    // Cleared before the close: once closed, the number can be handed to another open, whose own
    // mark must not be wiped.
    setDirty(fi->fh, 0);
    close((int)fi->fh);
    return 0;
}

static int fs_fsync(const char *path, int datasync, struct fuse_file_info *fi)
{
    (void)path;
    // A second sync with no write in between skips the wait. A delay of 1500 ms becomes 1 s and
    // 500000000 ns, keeping the nanoseconds below one second as nanosleep requires.
    if (fi->fh >= maxTracked || dirty[fi->fh]) {
        const struct timespec wait = {delayMs / 1000, (delayMs % 1000) * 1000000L};
        nanosleep(&wait, NULL);
    }
    // Cleared before the sync runs, so that a write arriving during it marks the descriptor again.
    setDirty(fi->fh, 0);
    return result(datasync ? fdatasync((int)fi->fh) : fsync((int)fi->fh));
}

static int fs_rename(const char *from, const char *to, unsigned int flags)
{
    return result(renameat2(backing, rel(from), backing, rel(to), flags));
}

static int fs_unlink(const char *path)
{
    return result(unlinkat(backing, rel(path), 0));
}

static int fs_mkdir(const char *path, mode_t mode)
{
    return result(mkdirat(backing, rel(path), mode));
}

static int fs_rmdir(const char *path)
{
    return result(unlinkat(backing, rel(path), AT_REMOVEDIR));
}

static int fs_chmod(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    if (fi)
        return result(fchmod((int)fi->fh, mode));
    return result(fchmodat(backing, rel(path), mode, 0));
}

static int fs_truncate(const char *path, off_t size, struct fuse_file_info *fi)
{
    if (fi) {
        setDirty(fi->fh, 1);
        return result(ftruncate((int)fi->fh, size));
    }
    int fd = openat(backing, rel(path), O_WRONLY);
    if (fd < 0)
        return -errno;
    // The result is taken before the close, which could overwrite errno.
    int rc = result(ftruncate(fd, size));
    close(fd);
    return rc;
}

static int fs_utimens(const char *path, const struct timespec tv[2], struct fuse_file_info *fi)
{
    if (fi)
        return result(futimens((int)fi->fh, tv));
    return result(utimensat(backing, rel(path), tv, AT_SYMLINK_NOFOLLOW));
}

static int fs_statfs(const char *path, struct statvfs *st)
{
    (void)path;
    return result(fstatvfs(backing, st));
}

static const struct fuse_operations operations = {
    .getattr = fs_getattr,
    .readdir = fs_readdir,
    .open = fs_open,
    .create = fs_create,
    .read = fs_read,
    .write = fs_write,
    .release = fs_release,
    .fsync = fs_fsync,
    .rename = fs_rename,
    .unlink = fs_unlink,
    .mkdir = fs_mkdir,
    .rmdir = fs_rmdir,
    .chmod = fs_chmod,
    .truncate = fs_truncate,
    .utimens = fs_utimens,
    .statfs = fs_statfs,
};

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s BACKING_FOLDER MOUNT_POINT DELAY_MS [fuse options]\n", argv[0]);
        return 2;
    }
    backing = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (backing < 0) {
        perror(argv[1]);
        return 1;
    }
    delayMs = strtol(argv[3], NULL, 10);
    // The mount point takes the place of the backing folder, which FUSE must not see. "-f" stays
    // in the foreground, and "default_permissions" has the kernel check access by mode bits, as no
    // handler here does. The loop stops at 15 entries, leaving room for ten further options and a
    // null at the end.
    char *args[16] = {argv[0], argv[2], "-f", "-o", "default_permissions"};
    int n = 5;
    for (int i = 4; i < argc && n < 15; ++i)
        args[n++] = argv[i];
    return fuse_main(n, args, &operations, NULL);
}
