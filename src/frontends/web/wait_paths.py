#!/usr/bin/env python3
# The functions through which the program can wait on the page: those that
# can be on the stack when it calls one of the page's asynchronous imports
# (the waits of web_frontend.cpp, Emscripten's own). Asyncify instruments
# only these (its only-list): the rest of the program, the C and C++
# libraries included, runs as compiled, which keeps the page small.
#
# usage: wait_paths.py PROGRAM.wasm OUTPUT NM WASM-OPT ASYNC-IMPORTS LIBRARY...
#        wait_paths.py --link COMMAND...
#   PROGRAM.wasm   the page's program linked without Asyncify and before
#                  Binaryen's optimiser (every function under the linker's
#                  name, a superset of what the optimiser keeps)
#   OUTPUT         the list, names separated by commas, as Binaryen reads it
#   NM             llvm-nm (emnm), to tell the program's own functions from
#                  the C and C++ libraries'
#   WASM-OPT       Binaryen's wasm-opt, which reads the list back once over
#                  PROGRAM.wasm: an entry it cannot place stops the build
#   ASYNC-IMPORTS  the imports that may unwind (Emscripten's patterns,
#                  comma separated, '*' a wildcard)
#   LIBRARY...     the program's object files and static libraries
# With --link it runs the page's link, leaving out Binaryen's warnings about
# names of the list it no longer finds (functions it inlined).
#
# The call graph is the module's own: direct calls, and for an indirect
# call every function of the table with the call's signature. One rule
# narrows it: the libraries' indirect calls (stdio's, the locale's, the
# allocator's) go to functions of the libraries or to methods that may
# override theirs (a destructor, a stream's virtual), never to the
# program's plain functions and lambdas, whose addresses only the program
# itself calls, except where the program hands one over: what a library
# function taking a callback (qsort, atexit, signal...) runs may call any.
import re
import subprocess
import sys

# Library functions that call a function handed to them.
CALLBACK_TAKERS = re.compile(
    r'^(qsort|qsort_r|bsearch|lfind|lsearch|tsearch|tfind|tdelete|twalk|atexit|at_quick_exit|on_exit|'
    r'__cxa_atexit|__cxa_thread_atexit|signal|bsd_signal|sigaction|raise|pthread_once|pthread_create|'
    r'scandir|ftw|nftw|glob|fopencookie|funopen|std::__2::__call_once|std::set_terminate|'
    r'std::set_unexpected|std::set_new_handler)\b')
# Those whose functions the exit runs, and the C library's functions that
# run them.
EXIT_HANDLER_TAKERS = re.compile(r'^(atexit|at_quick_exit|on_exit|__cxa_atexit|__cxa_thread_atexit)\b')
EXIT_RUNNERS = ('exit', 'quick_exit', '__cxa_finalize', '__funcs_on_exit', '__libc_exit_fini')


def leb(b, i, signed=False):
    """A LEB128 number at b[i]: its value and the index after it."""
    r = s = 0
    while True:
        x = b[i]
        i += 1
        r |= (x & 0x7f) << s
        s += 7
        if x < 0x80:
            if signed and x & 0x40:
                r -= 1 << s
            return r, i


def uleb(b, i):
    return leb(b, i)


def sleb(b, i):
    return leb(b, i, True)


def uleb_vector(b, i):
    """A vector of unsigned numbers at b[i]: the numbers and the index after it."""
    n, i = uleb(b, i)
    out = []
    for _ in range(n):
        x, i = uleb(b, i)
        out.append(x)
    return out, i


def name_bytes(b, i):
    n, i = uleb(b, i)
    return b[i:i + n].decode('utf-8', 'replace'), i + n


# Opcodes without immediates: the numeric instructions, nop, unreachable,
# else, end, return, drop, select, ref.is_null, catch_all.
NO_IMMEDIATE = set(range(0x45, 0xc5)) | {0x00, 0x01, 0x05, 0x0b, 0x0f, 0x19, 0x1a, 0x1b, 0xd1}
MEMORY_ACCESS = set(range(0x28, 0x3f))
# br, br_if, call, return_call, the locals' and globals', table.get/set,
# ref.func, and catch, throw, rethrow, delegate.
ONE_INDEX = {0x0c, 0x0d, 0x10, 0x12, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0xd2, 0x07, 0x08, 0x09, 0x18}
# A block type of one byte: none or a value type.
ONE_BYTE_BLOCK_TYPES = {0x40, 0x7f, 0x7e, 0x7d, 0x7c, 0x7b, 0x70, 0x6f}


def memarg(b, i):
    _, i = uleb(b, i)
    _, i = uleb(b, i)
    return i


def simd_immediates(b, i):
    """The immediates of the 0xfd instruction whose number starts at b[i]."""
    sub, i = uleb(b, i)
    if sub <= 11 or sub in (92, 93):        # loads and stores
        return memarg(b, i)
    if sub in (12, 13):                     # v128.const, i8x16.shuffle
        return i + 16
    if 21 <= sub <= 34:                     # extract_lane, replace_lane
        return i + 1
    if 84 <= sub <= 91:                     # load_lane, store_lane
        return memarg(b, i) + 1
    return i


def scan_body(b, i, end, calls, indirect):
    """Collects the direct callees and the signatures called indirectly."""
    while i < end:
        op = b[i]
        i += 1
        if op in NO_IMMEDIATE:
            continue
        if op in (0x02, 0x03, 0x04, 0x06):  # block, loop, if, try: a block type
            if b[i] in ONE_BYTE_BLOCK_TYPES:
                i += 1
            else:
                _, i = sleb(b, i)
        elif op in MEMORY_ACCESS:
            i = memarg(b, i)
        elif op in ONE_INDEX:
            x, i = uleb(b, i)
            if op in (0x10, 0x12):          # call, return_call
                calls.add(x)
        elif op in (0x11, 0x13):            # call_indirect, return_call_indirect
            t, i = uleb(b, i)
            _, i = uleb(b, i)
            indirect.add(t)
        elif op == 0x0e:                    # br_table
            n, i = uleb(b, i)
            for _ in range(n + 1):
                _, i = uleb(b, i)
        elif op in (0x3f, 0x40, 0xd0):      # memory.size, memory.grow, ref.null
            i += 1
        elif op in (0x41, 0x42):            # i32.const, i64.const
            _, i = sleb(b, i)
        elif op == 0x43:
            i += 4
        elif op == 0x44:
            i += 8
        elif op == 0x1c:                    # select with types
            n, i = uleb(b, i)
            i += n
        elif op == 0xfc:
            sub, i = uleb(b, i)
            if sub == 8:                    # memory.init
                _, i = uleb(b, i)
                i += 1
            elif sub == 10:                 # memory.copy
                i += 2
            elif sub == 11:                 # memory.fill
                i += 1
            elif sub in (12, 14):           # table.init, table.copy
                _, i = uleb(b, i)
                _, i = uleb(b, i)
            elif sub > 7:                   # data.drop, elem.drop, table.grow/size/fill
                _, i = uleb(b, i)
        elif op == 0xfd:
            i = simd_immediates(b, i)
        elif op == 0xfe:                    # atomics: a memarg, atomic.fence a byte
            sub, i = uleb(b, i)
            i = i + 1 if sub == 3 else memarg(b, i)
        else:
            sys.exit('wait_paths.py: instruction 0x%02x is not one this reader knows' % op)


class Module:
    def __init__(self, b):
        if b[:4] != b'\0asm':
            sys.exit('wait_paths.py: not a WebAssembly module')
        self.types, self.func_types, self.imports, self.table = [], [], [], set()
        self.names, self.calls, self.indirect = {}, {}, {}
        bodies = []
        i = 8
        while i < len(b):
            sid = b[i]
            size, i = uleb(b, i + 1)
            end = i + size
            j = i
            if sid == 1:
                n, j = uleb(b, j)
                for _ in range(n):
                    params, j = uleb(b, j + 1)
                    ps = bytes(b[j:j + params])
                    results, j = uleb(b, j + params)
                    self.types.append((ps, bytes(b[j:j + results])))
                    j += results
            elif sid == 2:
                n, j = uleb(b, j)
                for _ in range(n):
                    module, j = name_bytes(b, j)
                    field, j = name_bytes(b, j)
                    kind = b[j]
                    j += 1
                    if kind == 0:
                        t, j = uleb(b, j)
                        self.func_types.append(t)
                        self.imports.append((module, field))
                    elif kind in (1, 2):
                        if kind == 1:
                            j += 1
                        flags, j = uleb(b, j)
                        _, j = uleb(b, j)
                        if flags & 1:
                            _, j = uleb(b, j)
                    else:
                        j += 2
            elif sid == 3:
                types, j = uleb_vector(b, j)
                self.func_types += types
            elif sid == 9:
                n, j = uleb(b, j)
                for _ in range(n):
                    flags, j = uleb(b, j)
                    if flags not in (0, 2):
                        sys.exit('wait_paths.py: element segment of kind %d' % flags)
                    if flags == 2:
                        _, j = uleb(b, j)
                    while b[j] != 0x0b:     # the offset expression
                        j += 1
                    j += 1
                    if flags == 2:
                        j += 1              # elemkind
                    functions, j = uleb_vector(b, j)
                    self.table.update(functions)
            elif sid == 10:
                n, j = uleb(b, j)
                for _ in range(n):
                    length, j = uleb(b, j)
                    bodies.append((j, j + length))
                    j += length
            elif sid == 0:
                custom, j = name_bytes(b, j)
                if custom == 'name':
                    while j < end:
                        sub = b[j]
                        sub_size, j = uleb(b, j + 1)
                        sub_end = j + sub_size
                        if sub == 1:
                            n, j = uleb(b, j)
                            for _ in range(n):
                                f, j = uleb(b, j)
                                self.names[f], j = name_bytes(b, j)
                        j = sub_end
            i = end
        first = len(self.imports)
        for k, (start, stop) in enumerate(bodies):
            j = start
            groups, j = uleb(b, j)
            for _ in range(groups):
                _, j = uleb(b, j)
                j += 1
            calls, indirect = set(), set()
            scan_body(b, j, stop, calls, indirect)
            self.calls[first + k] = calls
            self.indirect[first + k] = indirect
        missing = [f for f in self.calls if f not in self.names]
        if missing:
            sys.exit('wait_paths.py: %d functions have no name (link with --profiling-funcs)' % len(missing))


def own_functions(nm, libraries):
    """The demangled names of the functions the program's own objects define."""
    out = subprocess.run([nm, '-C', '--defined-only'] + libraries, check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(' ', 2)
        if len(parts) == 3 and parts[1] in ('T', 't', 'W', 'w'):
            names.add(parts[2])
    return names


def is_method(name):
    """A member function other than a lambda's static invoker: one that may
    override a virtual function of a library class."""
    head = name.split('(', 1)[0].replace('(anonymous namespace)::', '')
    return '::' in head and not re.search(r'\$_\d+::__invoke$', head)


def pattern(name):
    """The name as an entry of Binaryen's list, which is split at commas and
    whose reader pairs brackets across entries: a comma, and the brackets of
    a name whose brackets do not pair up (operator<), become wildcards. Such
    a pattern may match a few more functions, which are then instrumented
    too, at no risk."""
    if name.count('(') != name.count(')') or name.count('<') != name.count('>'):
        name = re.sub(r'[()<>]', '*', name)
    return name.replace(',', '*')


LIST_WARNING = re.compile(r'^warning: Asyncify onlylist contained a non-(existing function name|matching pattern): ')


def link(command):
    run = subprocess.run(command, stderr=subprocess.PIPE, text=True)
    sys.stderr.write(''.join(line for line in run.stderr.splitlines(True) if not LIST_WARNING.match(line)))
    return run.returncode


def matches(pattern, name):
    """Binaryen's and Emscripten's patterns: '*' matches any run of characters."""
    return re.fullmatch('.*'.join(re.escape(part) for part in pattern.split('*')), name, re.S) is not None


def check_list(wasm_opt, wasm, listing, names):
    """Binaryen reads the list over the module it was made from, where every
    name is: an entry it cannot place is a name the list spelt wrongly.
    A pattern reported unmatched whose functions an earlier entry took
    already (Binaryen gives each function to one entry) is sound."""
    run = subprocess.run([wasm_opt, wasm, '--all-features', '--asyncify', '--pass-arg=asyncify-imports@env.__asyncjs__*',
                          '--pass-arg=asyncify-onlylist@@' + listing], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit('wait_paths.py: wasm-opt cannot read the list:\n' + ''.join(run.stderr.splitlines(True)[-20:]))
    for line in run.stderr.splitlines():
        found = LIST_WARNING.match(line)
        if not found:
            continue
        entry = line[found.end():].rsplit(' (', 1)[0]
        if found.group(1) == 'matching pattern' and any(matches(entry, n) for n in names):
            continue
        sys.exit('wait_paths.py: Binaryen finds no function for the entry ' + entry)


def main():
    if sys.argv[1] == '--link':
        sys.exit(link(sys.argv[2:]))
    wasm, output, nm, wasm_opt, patterns = sys.argv[1:6]
    m = Module(open(wasm, 'rb').read())
    own = own_functions(nm, sys.argv[6:])
    first = len(m.imports)
    count = len(m.func_types)

    def name(f):
        return m.imports[f][1] if f < first else m.names[f]

    ours = {f for f in m.calls if re.sub(r'\.\d+$', '', m.names[f]) in own}
    async_patterns = [p for p in patterns.split(',') if p]
    roots = set()
    for f, (module, field) in enumerate(m.imports):
        if field.startswith('invoke_'):
            continue
        if any(matches(p, field) or matches(p, module + '.' + field) for p in async_patterns):
            roots.add(f)

    # The library code that may call the program's functions back: what a
    # callback taker the program calls runs (qsort's sorting), and for the
    # exit handlers the exit itself, which calls them. Only the module's own
    # code matters here: what the page's script calls back (its timers) is
    # never below a wait on the stack.
    by_name = {m.names[f]: f for f in m.calls}
    takers = {g for f in ours for g in m.calls[f] if g >= first and CALLBACK_TAKERS.match(m.names[g])}
    if any(EXIT_HANDLER_TAKERS.match(m.names[g]) for g in takers):
        takers.update(by_name[n] for n in EXIT_RUNNERS if n in by_name)
    calling_back, todo = set(takers), list(takers)
    while todo:
        f = todo.pop()
        for g in m.calls.get(f, ()):
            if g >= first and g not in ours and g not in calling_back:
                calling_back.add(g)
                todo.append(g)

    by_signature, for_libraries = {}, {}
    for f in m.table:
        sig = m.types[m.func_types[f]]
        by_signature.setdefault(sig, set()).add(f)
        if f not in ours or is_method(m.names[f]):
            for_libraries.setdefault(sig, set()).add(f)

    def indirect_targets(f, sig):
        table = by_signature if (f in ours or f in calling_back) else for_libraries
        return table.get(sig, ())

    callers = {f: set() for f in range(count)}
    for f, direct in m.calls.items():
        targets = set()
        for t in m.indirect[f]:
            targets.update(indirect_targets(f, m.types[t]))
        for g in direct:
            if g < first and m.imports[g][1].startswith('invoke_'):
                # invoke_SIG(index, arguments...) calls the table's function
                # at index: one of the signature without the index.
                params, results = m.types[m.func_types[g]]
                targets.update(indirect_targets(f, (params[1:], results)))
            targets.add(g)
        for g in targets:
            callers[g].add(f)

    reach, todo = set(roots), list(roots)
    while todo:
        g = todo.pop()
        for f in callers[g]:
            if f not in reach:
                reach.add(f)
                todo.append(f)
    listed = sorted(m.names[f] for f in reach if f >= first)
    with open(output, 'w') as out:
        out.write(','.join(pattern(n) for n in listed))
    check_list(wasm_opt, wasm, output, set(m.names.values()))
    print('wait_paths.py: %d of %d functions can wait on the page' % (len(listed), count - first))


main()
