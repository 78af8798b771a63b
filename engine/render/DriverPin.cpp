#include "engine/render/DriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <mutex>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace engine {

void pinLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    static std::once_flag once;
    std::call_once(once, [] {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                // RTLD_NOLOAD: only what is already there; RTLD_NODELETE: it stays.
                if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    });
#endif
}

size_t releaseLoaderTables() {
#if defined(__linux__) && defined(__GLIBC__)
    size_t released = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const ElfW(Dyn)* dynamic = nullptr;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
                    dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            if (!dynamic) return 0;
            uintptr_t table = 0;
            size_t size = 0;
            for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
                if (d->d_tag == DT_RELA) table = d->d_un.d_ptr;
                else if (d->d_tag == DT_RELASZ) size = d->d_un.d_val;
                // Code patched at load time lives in pages that are no longer the file's.
                else if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return 0;
            }
            const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
            if (!table || size < 16 * page) return 0;  // only the large ones are worth a call
            // The loader has made the table's address absolute, except in the main program.
            if (table < info->dlpi_addr) table += info->dlpi_addr;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                const uintptr_t from = info->dlpi_addr + ph.p_vaddr, to = from + ph.p_filesz;
                if (ph.p_type != PT_LOAD || table < from || table + size > to) continue;
                if (ph.p_flags & PF_W) return 0;  // a writable segment may hold changed pages
                // Whole pages inside the table only: its first and last page share the file
                // with tables that are still read.
                const uintptr_t a = (table + page - 1) & ~(page - 1), b = (table + size) & ~(page - 1);
                if (b > a && madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED) == 0)
                    *static_cast<size_t*>(data) += b - a;
                return 0;
            }
            return 0;
        },
        &released);
    return released;
#else
    return 0;
#endif
}

}  // namespace engine
