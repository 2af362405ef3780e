#!/usr/bin/env python3
"""Writes the glyph-name data: the five built-in encodings, the hashed glyph-name table and the
Symbol/ZapfDingbats inverse tables.

Sources: the public glyph lists of Debian's aglfn package (glyphlist.txt, zapfdingbats.txt) for the
values; the AFM files of fonts-urw-base35 for the Standard, Symbol and ZapfDingbats codes; the WinAnsi
and MacRoman names below, checked against Python's cp1252 and mac_roman codecs.

Run from the repository root:  python3 reader/GenerateGlyphTables.py
"""

import codecs
import os
import sys

AGL_DIR = "/usr/share/aglfn"
AFM_DIR = "/usr/share/fonts/type1/urw-base35"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

BUCKETS = 1003
SLOTS = 4

ASCII_NAMES = (
    "space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright asterisk "
    "plus comma hyphen period slash zero one two three four five six seven eight nine colon semicolon less "
    "equal greater question at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z bracketleft backslash "
    "bracketright asciicircum underscore grave a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft "
    "bar braceright asciitilde").split()

LATIN1_HIGH = (  # 0xA1-0xFF as both Windows and Mac name them
    "exclamdown cent sterling currency yen brokenbar section dieresis copyright ordfeminine guillemotleft "
    "logicalnot hyphen registered macron degree plusminus twosuperior threesuperior acute mu paragraph "
    "periodcentered cedilla onesuperior ordmasculine guillemotright onequarter onehalf threequarters "
    "questiondown Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex "
    "Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex Otilde Odieresis "
    "multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn germandbls agrave aacute acircumflex "
    "atilde adieresis aring ae ccedilla egrave eacute ecircumflex edieresis igrave iacute icircumflex "
    "idieresis eth ntilde ograve oacute ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex "
    "udieresis yacute thorn ydieresis").split()

WINANSI_80 = (  # 0x80-0x9F; the unused codes and the two z carons are bullets
    "euro bullet quotesinglbase florin quotedblbase ellipsis dagger daggerdbl circumflex perthousand Scaron "
    "guilsinglleft OE bullet bullet bullet bullet quoteleft quoteright quotedblleft quotedblright bullet "
    "endash emdash tilde trademark scaron guilsinglright oe bullet bullet Ydieresis").split()

MACROMAN_80 = (  # 0x80-0xFF; "-" marks the Mac characters outside the Latin character set
    "Adieresis Aring Ccedilla Eacute Ntilde Odieresis Udieresis aacute agrave acircumflex adieresis atilde "
    "aring ccedilla eacute egrave ecircumflex edieresis iacute igrave icircumflex idieresis ntilde oacute "
    "ograve ocircumflex odieresis otilde uacute ugrave ucircumflex udieresis dagger degree cent sterling "
    "section bullet paragraph germandbls registered copyright trademark acute dieresis - AE Oslash - "
    "plusminus - - yen mu - - - - - ordfeminine ordmasculine - ae oslash questiondown exclamdown logicalnot "
    "- florin - - guillemotleft guillemotright ellipsis space Agrave Atilde Otilde OE oe endash emdash "
    "quotedblleft quotedblright quoteleft quoteright divide - ydieresis Ydieresis fraction currency "
    "guilsinglleft guilsinglright fi fl daggerdbl periodcentered quotesinglbase quotedblbase perthousand "
    "Acircumflex Ecircumflex Aacute Edieresis Egrave Iacute Icircumflex Idieresis Igrave Oacute Ocircumflex "
    "- Ograve Uacute Ucircumflex Ugrave dotlessi circumflex tilde macron breve dotaccent ring cedilla "
    "hungarumlaut ogonek caron").split()

# Names the table holds beyond those of the five encodings.
EXTRA_NAMES = """
AEacute AEsmall Aacutesmall Abreve Acircumflexsmall Acute Acutesmall Adieresissmall Agravesmall Alphatonos
Amacron Aogonek Aringacute Aringsmall Asmall Atildesmall Brevesmall Bsmall Cacute Caron Caronsmall Ccaron
Ccedillasmall Ccircumflex Cdotaccent Cedillasmall Circumflexsmall Csmall Dcaron Dcroat Dieresis
DieresisAcute DieresisGrave Dieresissmall Dotaccentsmall Dsmall Eacutesmall Ebreve Ecaron Ecircumflexsmall
Edieresissmall Edotaccent Egravesmall Emacron Eng Eogonek Epsilontonos Esmall Etatonos Ethsmall Euro Fsmall
Gbreve Gcaron Gcircumflex Gcommaaccent Gdotaccent Grave Gravesmall Gsmall Hbar Hcircumflex Hsmall
Hungarumlaut Hungarumlautsmall IJ Iacutesmall Ibreve Icircumflexsmall Idieresissmall Idotaccent Igravesmall
Imacron Iogonek Iotadieresis Iotatonos Ismall Itilde Jcircumflex Jsmall Kcommaaccent Ksmall LL Lacute Lcaron
Lcommaaccent Ldot Lslashsmall Lsmall Macron Macronsmall Msmall Nacute Ncaron Ncommaaccent Nsmall Ntildesmall
OEsmall Oacutesmall Obreve Ocircumflexsmall Odieresissmall Ogoneksmall Ogravesmall Ohorn Ohungarumlaut
Omacron Omegatonos Omicrontonos Oslashacute Oslashsmall Osmall Otildesmall Psmall Qsmall Racute Rcaron
Rcommaaccent Ringsmall Rsmall Sacute Scaronsmall Scedilla Scircumflex Scommaaccent Ssmall Tbar Tcaron
Tcommaaccent Thornsmall Tildesmall Tsmall Uacutesmall Ubreve Ucircumflexsmall Udieresissmall Ugravesmall
Uhorn Uhungarumlaut Umacron Uogonek Upsilondieresis Upsilontonos Uring Usmall Utilde Vsmall Wacute
Wcircumflex Wdieresis Wgrave Wsmall Xsmall Yacutesmall Ycircumflex Ydieresissmall Ygrave Ysmall Zacute
Zcaron Zcaronsmall Zdotaccent Zsmall a205 a206 a85 a86 a87 a88 a89 a90 a91 a92 a93 a94 a95 a96 abreve
acutecomb aeacute alphatonos amacron ampersandsmall anoteleia aogonek aringacute arrowupdn arrowupdnbse
asuperior block bsuperior cacute ccaron ccircumflex cdotaccent centinferior centoldstyle centsuperior circle
colonmonetary commaaccent commainferior commasuperior cyrBreve cyrFlex cyrbreve cyrflex dblGrave dblgrave
dcaron dcroat dieresisacute dieresisgrave dieresistonos dkshade dnblock dollarinferior dollaroldstyle
dollarsuperior dong dotbelowcomb dsuperior ebreve ecaron edotaccent eightinferior eightoldstyle
eightsuperior emacron eng eogonek epsilontonos estimated esuperior etatonos exclamdbl exclamdownsmall
exclamsmall female ff ffi ffl figuredash filledbox filledrect fiveeighths fiveinferior fiveoldstyle
fivesuperior fourinferior fouroldstyle foursuperior franc gbreve gcaron gcircumflex gcommaaccent gdotaccent
gravecomb hbar hcircumflex hookabovecomb house hypheninferior hyphensuperior ibreve ij imacron invbullet
invcircle invsmileface iogonek iotadieresis iotadieresistonos iotatonos isuperior itilde jcircumflex
kcommaaccent kgreenlandic lacute lcaron lcommaaccent ldot lfblock lira ll longs lsuperior ltshade male
msuperior musicalnote musicalnotedbl nacute napostrophe ncaron ncommaaccent nineinferior nineoldstyle
ninesuperior nsuperior obreve ohorn ohungarumlaut omacron omegatonos omicrontonos onedotenleader oneeighth
onefitted oneinferior oneoldstyle onethird openbullet orthogonal oslashacute osuperior parenleftinferior
parenleftsuperior parenrightinferior parenrightsuperior periodinferior periodsuperior peseta prescription
questiondownsmall questionsmall quotereversed racute rcaron rcommaaccent revlogicalnot rsuperior rtblock
rupiah sacute scedilla scircumflex scommaaccent seveneighths seveninferior sevenoldstyle sevensuperior
shade sixinferior sixoldstyle sixsuperior smileface ssuperior sun tbar tcaron tcommaaccent threeeighths
threeinferior threeoldstyle threequartersemdash tildecomb tonos triagdn triaglf triagrt triagup tsuperior
twodotenleader twoinferior twooldstyle twothirds ubreve uhorn uhungarumlaut umacron underscoredbl uogonek
upblock upsilondieresis upsilondieresistonos upsilontonos uring utilde wacute wcircumflex wdieresis wgrave
ycircumflex ygrave zacute zcaron zdotaccent zeroinferior zerooldstyle zerosuperior
""".split()

# Values the system states where the public list differs or has none.
STATED_VALUES = {"euro": 0x20AC, "Euro": 0x20AC, "Scedilla": 0x015E, "scedilla": 0x015F,
                 "Scommaaccent": 0x015E, "scommaaccent": 0x015F, "Tcommaaccent": 0x0162,
                 "tcommaaccent": 0x0163}


def read_glyph_list(path):
  values = {}
  with open(path, encoding="ascii") as f:
    for line in f:
      if line.startswith("#") or not line.strip():
        continue
      name, units = line.strip().split(";")
      values.setdefault(name, [int(u, 16) for u in units.split()])
  return values


def read_afm_encoding(name, first_high):
  """Codes 32-126 and first_high-254 of an AFM's built-in encoding; 240 stays undefined."""
  table = [".notdef"] * 256
  with open(os.path.join(AFM_DIR, name), encoding="latin-1") as f:
    for line in f:
      if not line.startswith("C "):
        continue
      fields = [p.split() for p in line.split(";")]
      code, glyph = int(fields[0][1]), next(p[1] for p in fields if p and p[0] == "N")
      if 32 <= code <= 126 or (first_high <= code <= 254 and code != 240):
        table[code] = glyph
  return table


def latin_encoding(high_names, first_high):
  table = [".notdef"] * 256
  table[32:127] = ASCII_NAMES
  for i, glyph in enumerate(high_names):
    if glyph != "-":
      table[first_high + i] = glyph
  return table


def build_encodings():
  winansi = latin_encoding(WINANSI_80 + ["space"] + LATIN1_HIGH, 0x80)
  winansi[0x7F] = "bullet"
  macroman = latin_encoding(MACROMAN_80, 0x80)
  return {
      "Standard": read_afm_encoding("NimbusRoman-Regular.afm", 161),
      "MacRoman": macroman,
      "WinAnsi": winansi,
      "Symbol": read_afm_encoding("StandardSymbolsPS.afm", 161),
      "ZapfDingbats": read_afm_encoding("D050000L.afm", 161),
  }


def check_against_codec(table, codec, values, exceptions):
  for code in range(32, 256):
    glyph = table[code]
    if glyph == ".notdef" or code in exceptions:
      continue
    expected = ord(codecs.decode(bytes([code]), codec))
    if values[glyph] != expected:
      sys.exit(f"{codec} {code:#x}: {glyph} is U+{values[glyph]:04X}, the code page has U+{expected:04X}")


def glyph_name_hash(name, n):
  h = 0
  for byte in name.encode("ascii"):
    h = ((h << 4) + byte) & 0xFFFFFFFF
    g = h & 0xF0000000
    if g:
      h ^= g >> 24
    h &= ~g & 0xFFFFFFFF
  return h % n


def build_values(encodings):
  public = read_glyph_list(os.path.join(AGL_DIR, "glyphlist.txt"))
  public.update(read_glyph_list(os.path.join(AGL_DIR, "zapfdingbats.txt")))
  names = {g for table in encodings.values() for g in table if g != ".notdef"}
  if len(names) != 558:
    sys.exit(f"the encodings hold {len(names)} names, not 558")
  names.update(EXTRA_NAMES)
  values = {}
  for name in names:
    if name in STATED_VALUES:
      values[name] = STATED_VALUES[name]
    elif name in public and len(public[name]) == 1:
      values[name] = public[name][0]
    else:
      sys.exit(f"no single value for {name}")
  return values


def build_buckets(values):
  buckets = [[] for _ in range(BUCKETS)]
  for name in sorted(values):
    buckets[glyph_name_hash(name, BUCKETS)].append(name)
  if max(len(b) for b in buckets) > SLOTS:
    sys.exit("a bucket overflows")
  return buckets


def build_inverse(table, values):
  rows = [[] for _ in range(256)]
  for code, glyph in enumerate(table):
    if glyph == ".notdef":
      continue
    unit = values[glyph]
    rows[unit & 0xFF].append((unit >> 8, code))
  if max(len(r) for r in rows) > 3:
    sys.exit("an inverse row needs more than three pairs")
  return rows


def wrap(items, indent, width=110):
  """Comma-separated items packed into lines of at most width columns."""
  lines, line = [], ""
  for item in items:
    piece = item + ","
    if line and len(indent) + len(line) + 1 + len(piece) > width:
      lines.append(indent + line)
      line = ""
    line = f"{line} {piece}" if line else piece
  if line:
    lines.append(indent + line)
  return "\n".join(lines) + "\n"


HEADER = ("// Generated by reader/GenerateGlyphTables.py from the public glyph lists; do not edit.\n"
          "// The lists' BSD licence: /usr/share/doc/aglfn/copyright.\n")


def write_encoding(out, name, table):
  out.write(f"\nconst char* const g{name}Encoding[256] = {{\n")
  out.write(wrap([f'"{g}"' for g in table], "    "))
  out.write("};\n")


def write_glyph_data(encodings, values, buckets):
  path = os.path.join(ROOT, "reader", "GlyphTableData.cpp")
  with open(path, "w", encoding="ascii") as out:
    out.write(HEADER + '#include "reader/GlyphNames.h"\n')
    for name, table in encodings.items():
      write_encoding(out, name, table)
    out.write(f"\nconst GlyphSlot GlyphUnicodeTable[{BUCKETS}][{SLOTS}] = {{\n")
    for bucket in buckets:
      slots = wrap([f'{{"{g}", 0x{values[g]:04X}}}' for g in bucket], "     ").strip()
      out.write(f"    {{{slots[:-1]}}},\n")
    out.write("};\n")


def write_inverse_data(encodings, values):
  path = os.path.join(ROOT, "model", "SymbolCodeData.cpp")
  with open(path, "w", encoding="ascii") as out:
    out.write(HEADER + '#include "model/SymbolCodes.h"\n')
    for font in ("Symbol", "ZapfDingbats"):
      rows = build_inverse(encodings[font], values)
      out.write(f"\nconst SymbolCodePair g{font}Inverse[256][3] = {{\n")
      for low, row in enumerate(rows):
        pairs = ", ".join(f"{{0x{high:02X}, 0x{code:02X}}}" for high, code in row)
        out.write(f"    {{{pairs}}},  // {low:02X}\n")
      out.write("};\n")


def main():
  encodings = build_encodings()
  values = build_values(encodings)
  winansi_exceptions = {0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0, 0xAD}
  check_against_codec(encodings["WinAnsi"], "cp1252", values, winansi_exceptions)
  check_against_codec(encodings["MacRoman"], "mac_roman", values, {0xCA, 0xDB})
  buckets = build_buckets(values)
  write_glyph_data(encodings, values, buckets)
  write_inverse_data(encodings, values)
  sizes = [len(b) for b in buckets]
  print(f"{len(values)} names; buckets by size: {[sizes.count(k) for k in range(SLOTS + 1)]}")


if __name__ == "__main__":
  main()
