#!/usr/bin/env python3
"""Peak memory and time of `solvane --extract-text` on files made to exhaust an
import reader: small files whose parse trees, piece tables or namespace lookups
grow far beyond their size, and the largest ordinary page a reader takes.

    importmemory.py SOLVANE [WORK_FOLDER]

Each file is read in a child process limited to 8 GB of address space, so that a
reader without bounds fails there instead of taking the machine's memory."""
import io
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

ADDRESS_SPACE = 8 << 30


def attributes(count):
    return "<p " + " ".join(f"a{i}" for i in range(count)) + ">x"


def html_inputs():
    yield "paragraphs-40MB.html", "<p>a" * 10_000_000
    yield "paragraphs-32MB.html", "<p>a" * 8_000_000
    yield "paragraphs-4MB.html", "<p>a" * 1_000_000
    yield "paragraphs-at-the-limit.html", "<p>a" * 499_999
    yield "open-formatting.html", "<p>" + "".join(f"<b id={i}>" for i in range(500)) + "x" + "<p>a" * 20_000
    yield "attributes-one-element.html", attributes(100_000)
    yield "attributes-many-elements.html", attributes(60) * 80_000
    yield "attributes-after-svg.html", "<svg><textarea>" + attributes(60) * 80_000
    yield "comments.html", "a<!---->" * 3_000_000
    yield "bogus-comments.html", "a<?x>" * 5_000_000
    yield "end-tags.html", "a</p>" * 6_000_000


def compound_file(streams):
    """An OLE2 compound file holding `streams`, [(name, bytes)], none in the mini stream."""
    sector, free, end, fat_mark, none = 512, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
    fat, body, starts, sizes = [], b"", [], []
    for _, data in streams:
        data += b"\0" * (max(4096, len(data)) - len(data))  # from 4096 bytes on, not in the mini stream
        sizes.append(len(data))
        data += b"\0" * (-len(data) % sector)
        starts.append(len(fat))
        n = len(data) // sector
        fat += [len(fat) + i + 1 for i in range(n - 1)] + [end]
        body += data

    def entry(name, kind, child, right, start, size):
        encoded = (name + "\0").encode("utf-16-le")
        return (encoded.ljust(64, b"\0") + struct.pack("<HBBIII", len(encoded), kind, 1, none, right, child)
                + b"\0" * 36 + struct.pack("<III", start, size, 0))

    directory = entry("Root Entry", 5, 1, none, end, 0)
    for i, (name, _) in enumerate(streams):
        directory += entry(name, 2, none, i + 2 if i + 1 < len(streams) else none, starts[i], sizes[i])
    directory += b"\0" * (-len(directory) % sector)
    dir_start = len(fat)
    fat += [dir_start + i + 1 for i in range(len(directory) // sector - 1)] + [end]
    fat_sectors = 1
    while len(fat) + fat_sectors > 128 * fat_sectors:
        fat_sectors += 1
    fat_start = len(fat)
    fat += [fat_mark] * fat_sectors + [free] * (128 * fat_sectors - len(fat) - fat_sectors)
    difat = [fat_start + i for i in range(fat_sectors)] + [free] * (109 - fat_sectors)
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
              + b"\0" * 6 + struct.pack("<IIIIIIIII", 0, fat_sectors, dir_start, 0, 4096, end, 0, end, 0)
              + struct.pack("<109I", *difat))
    return header + body + directory + struct.pack(f"<{len(fat)}I", *fat)


def word97_repeated(text, copies):
    """A Word 97 document whose piece table takes `text` `copies` times over."""
    text_at = 0x800
    word = bytearray(text_at) + text
    struct.pack_into("<HHxxxxxxH", word, 0, 0xA5EC, 0x00C1, 0x0200)
    struct.pack_into("<H", word, 0x20, 14)
    longs = 0x20 + 2 + 28 + 2
    struct.pack_into("<H", word, longs - 2, 22)
    struct.pack_into("<I", word, longs + 12, len(text) * copies)
    pairs = longs + 88
    struct.pack_into("<H", word, pairs, 93)
    cps = [i * len(text) for i in range(copies + 1)]
    plc = struct.pack(f"<{len(cps)}I", *cps) + struct.pack("<HIH", 0, 0x40000000 | (text_at * 2), 0) * copies
    clx = b"\x02" + struct.pack("<I", len(plc)) + plc
    struct.pack_into("<II", word, pairs + 2 + 33 * 8, 0, len(clx))
    return compound_file([("1Table", clx), ("WordDocument", bytes(word))])


def docx_many_namespaces(count, paragraphs):
    w = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
    others = " ".join(f'xmlns:p{i}="u"' for i in range(count))
    xml = (f"<w:document {w} {others}><w:body>" + "<w:p><w:r><w:t>a</w:t></w:r></w:p>" * paragraphs
           + "</w:body></w:document>")
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("word/document.xml", xml)
    return out.getvalue()


def inputs():
    for name, text in html_inputs():
        yield name, text.encode()
    yield "repeated-pieces-1MB.doc", word97_repeated(b"a" * (1 << 20), 1500)
    yield "many-namespaces.docx", docx_many_namespaces(100_000, 30_000)


def measure(binary, path):
    # GNU time runs the reader, not a fork of this process: the peak of a fork
    # would include the pages it shares with this one.
    limited = f'ulimit -v {ADDRESS_SPACE >> 10}; exec "$0" --extract-text "$1"'
    with tempfile.NamedTemporaryFile("r") as figures:
        child = subprocess.run(["/usr/bin/time", "-o", figures.name, "-f", "%M %e",
                                "sh", "-c", limited, binary, path],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        report = figures.read().strip().splitlines()
    peak_kb, seconds = report[-1].split()
    said = child.stderr.strip().splitlines()
    if child.returncode == 0:
        outcome = "text"
    elif report[0].startswith("Command terminated by signal"):
        outcome = report[0]
    else:
        outcome = said[0] if said else f"exit {child.returncode}"
    return int(peak_kb) / 1024, float(seconds), outcome


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="importmemory-")
    os.makedirs(folder, exist_ok=True)
    print(f"{'file':32} {'bytes':>10} {'peak MB':>8} {'seconds':>8}  outcome")
    for name, data in inputs():
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        peak, seconds, outcome = measure(binary, path)
        print(f"{name:32} {len(data):>10} {peak:>8.0f} {seconds:>8.2f}  {outcome[:70]}", flush=True)
        os.remove(path)


if __name__ == "__main__":
    main()
