#!/usr/bin/env python3
"""Writes the pinyin syllable dictionary spell-dict-jian.json.

Every syllable the pinyin item knows is a key; its value is "N:" followed by
pairs of a character and a tone digit, N being the index of the letter that
carries the tone mark (the "a" if there is one; else the "e"; else the "o"
of "ou"; else the last of i, o, u, ü). The pairs are, for each tone 1 to 4
that the syllable has, the first character (by code point) of the general
standard list (kTGHZ2013) read so in Unihan's kMandarin.

    gen_spell_dict.py <Unihan_Readings.txt.bz2> <out.json>
"""
import bz2
import json
import sys
import unicodedata

SYLLABLES = """a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang
cao ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chuai chuan chuang chui chun chuo ci
cong cou cu cuan cui cun cuo da dai dan dang dao de dei deng di dia dian diao die ding diu dong dou du duan dui
dun duo e ei en eng er fa fan fang fei fen feng fo fou fu ga gai gan gang gao ge gei gen geng gong gou gu gua
guai guan guang gui gun guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo i ie
in ing iu ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke ken keng kong
kou ku kua kuai kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu
lo long lou lu luan lun luo lü lüe ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu
na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan nuo nü nüe o ong ou pa
pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu
qu quan que qun quxu ran rang rao re ren reng ri rong rou ru ruan rui run ruo sa sai san sang sao se sen seng
sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si song sou su
suan sui sun suo ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo u ui un wa wai
wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi
yin ying yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen
zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo ü üe ün""".split()

MARKS = {'\u0304': 1, '\u0301': 2, '\u030c': 3, '\u0300': 4}


def tone_index(s):
    if 'a' in s:
        return s.index('a')
    if 'e' in s:
        return s.index('e')
    if 'ou' in s:
        return s.index('ou')
    return max(s.rfind(c) for c in 'iouü')


def plain(reading):
    """A tone-marked reading as (toneless syllable, tone 1-4 or 0)."""
    tone = 0
    out = ''
    for ch in unicodedata.normalize('NFD', reading):
        if ch in MARKS:
            tone = MARKS[ch]
        else:
            out += ch
    return unicodedata.normalize('NFC', out), tone


def main(unihan, target):
    mandarin = {}
    general = set()
    with bz2.open(unihan, 'rt', encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            code, field, value = line.rstrip('\n').split('\t', 2)
            ch = chr(int(code[2:], 16))
            if field == 'kMandarin':
                mandarin[ch] = value.split()
            elif field == 'kTGHZ2013':
                general.add(ch)
    pairs = {}
    for ch in sorted(general):
        for reading in mandarin.get(ch, []):
            syllable, tone = plain(reading)
            if tone:
                pairs.setdefault((syllable, tone), ch)
    out = {}
    for s in SYLLABLES:
        text = '%d:' % tone_index(s)
        for t in (1, 2, 3, 4):
            if (s, t) in pairs:
                text += pairs[(s, t)] + str(t)
        out[s] = text
    with open(target, 'w', encoding='utf-8') as f:
        json.dump(out, f, ensure_ascii=False, indent=0, sort_keys=False)
        f.write('\n')
    return 0 if len(out) == len(SYLLABLES) == 419 else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
