{ fpc_numbers.pas: prints how Free Pascal writes, rounds, formats and reads numbers, for the C++ tests to match.
  Usage: fpc_numbers <values> <tokens> <numbers table> <readln table> <temporary file> <writeln sample> }
program fpc_numbers;
{$mode objfpc}{$H+}
uses sysutils, math;

var
  fs: TFormatSettings;

procedure WriteNumbers(const inName, outName: string);
var
  fin, fout: text;
  line: string;
  bits: qword;
  d: double;
  code: integer;
  r: int64;
begin
  assign(fin, inName); reset(fin);
  assign(fout, outName); rewrite(fout);
  writeln(fout, '# hex bits|Write(double)|Write(single)|Write(extended)|Round|FormatFloat 0|0.0|0.00|0.000');
  while not eof(fin) do begin
    readln(fin, line);
    line := trim(line);
    if (line = '') or (line[1] = '#') then continue;
    val('$' + line, bits, code);
    move(bits, d, 8);
    write(fout, line, '|', d, '|', single(d), '|', extended(d), '|');
    if (not IsNan(d)) and (abs(d) < 4e9) then begin
      r := Round(d);
      if (r >= -2147483648) and (r <= 2147483647) then write(fout, r) else write(fout, '-');
    end else
      write(fout, '-');
    writeln(fout, '|', FormatFloat('0', d, fs), '|', FormatFloat('0.0', d, fs), '|', FormatFloat('0.00', d, fs),
      '|', FormatFloat('0.000', d, fs));
  end;
  close(fin); close(fout);
end;

procedure ReadTokens(const inName, outName, tmpName: string);
var
  fin, fout, t: text;
  line: string;
  d: double;
  i: int64;
  bits: qword;
  res: integer;
begin
  assign(fin, inName); reset(fin);
  assign(fout, outName); rewrite(fout);
  writeln(fout, '# line|Readln(double) as hex bits or E<code>|Readln(int64) or E<code>');
  while not eof(fin) do begin
    readln(fin, line);
    if (line = '') or (line[1] = '#') then continue;
    assign(t, tmpName); rewrite(t); writeln(t, line); close(t);
    write(fout, line, '|');
    reset(t);
    {$I-} readln(t, d); {$I+}
    res := IOResult;
    close(t);
    if res = 0 then begin
      move(d, bits, 8);
      write(fout, IntToHex(bits, 16));
    end else
      write(fout, 'E', res);
    write(fout, '|');
    reset(t);
    {$I-} readln(t, i); {$I+}
    res := IOResult;
    close(t);
    if res = 0 then writeln(fout, i) else writeln(fout, 'E', res);
  end;
  close(fin); close(fout);
  erase(t);
end;

{ A file of one value a line with CR LF, as the program's own files are written. }
procedure WriteSample(const outName: string);
var
  f: text;
  d: double;
  b: byte;
  w: word;
  i: longint;
  q: int64;
begin
  assign(f, outName); rewrite(f);
  SetTextLineEnding(f, #13#10);
  writeln(f, 'Studnia S1 za'#$C5#$BC#$C3#$B3#$C5#$82#$C4#$87' g'#$C4#$99#$C5#$9B'l'#$C4#$85' ja'#$C5#$BA#$C5#$84);
  writeln(f, '');
  b := 255; w := 65535; i := -2147483647 - 1; q := -9223372036854775807 - 1;
  writeln(f, b); writeln(f, w); writeln(f, i); writeln(f, q); writeln(f, 536870911); writeln(f, 0);
  d := 2.3516; writeln(f, d);
  d := -d * 0.0; writeln(f, d);
  d := 1e300; writeln(f, d);
  d := 5e-324; writeln(f, d);
  d := -1; d := d / 3; writeln(f, d);
  d := 0.1; writeln(f, single(d)); writeln(f, extended(d));
  d := 15; writeln(f, single(d)); writeln(f, extended(d));
  writeln(f, 'Brak element'#$C3#$B3'w');
  close(f);
end;

begin
  SetExceptionMask([exInvalidOp, exDenormalized, exZeroDivide, exOverflow, exUnderflow, exPrecision]);
  fs := DefaultFormatSettings;
  fs.DecimalSeparator := '.';
  fs.ThousandSeparator := #0;
  WriteNumbers(ParamStr(1), ParamStr(3));
  ReadTokens(ParamStr(2), ParamStr(4), ParamStr(5));
  WriteSample(ParamStr(6));
end.
